// The menu: one frame with the maps tab open while the list snaps and scales (the draw list included),
// and one frame of the battle across a switch between day and night (every listener restyled).

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/MenuManager.hpp"
#include "platform/engine/Find.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/StartScene.hpp"
#include "world/DayTimer.hpp"
#include "world/PanSkroll.hpp"

#include <string>

#include <benchmark/benchmark.h>

namespace {

struct Menu {
    eng::Random rng{42};
    eng::ScopedDefaultRandom scoped{rng};
    eng::HeadlessEngine he;
    eng::DrawList draw;

    Menu() {
        const auto content = ContentRegistry::Shipped();
        RegisterGameScenes(he.scenes(), content);
        BootPersistentObjects(he.engine(), *content);
        InventorySaver& inv = InventorySaver::Store();
        inv.SetInt(CoreKeys::Languague, 1);
        inv.SetBool(FrontendKeys::TermsOfUse, true);
        inv.SetBool(FrontendKeys::GdprCompliance, true);
        inv.SetInt(CoreKeys::Level, 60);
        he.scenes().LoadSceneNow(0);
        he.RunFor(3.5);
        eng::FindObjectOfType<MenuManager>()->ChangeTap(StartSceneNames::kMapsTab);
        he.RunFor(2.5);
    }
};

void BM_MenuMapsTabFrame(benchmark::State& state) {
    Menu m;
    for (auto _ : state) {
        m.he.Frame();
        eng::UiSystem::BuildDrawList(m.draw);
        benchmark::DoNotOptimize(m.draw);
    }
}
BENCHMARK(BM_MenuMapsTabFrame)->Unit(benchmark::kMicrosecond);

// One fixed step of the map numbers beside the map list: all 20 badges visited, scaled and snapped.
void BM_MapNumbersStep(benchmark::State& state) {
    eng::HeadlessEngine he;
    eng::GameObject* view = eng::GameObject::Create("Index");
    view->AddComponent<eng::RectTransform>()->Place({0, 0}, {144, 1500}, {0, 0});
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    eng::GameObject* content = eng::GameObject::Create("Content", view);
    auto* crt = content->AddComponent<eng::RectTransform>();
    crt->Place({0.5f, 0.5f}, {10, 10}, {0, 0});
    scroll->content = crt;
    auto* pan = content->AddComponentWith<PanSkroll>([&](PanSkroll& p) {
        p.scrollRect = scroll;
        p.contentRect = crt;
        p.compOffset = 20.0f;
        for (int i = 0; i < 20; ++i) {
            eng::GameObject* badge = eng::GameObject::Create("Badge" + std::to_string(i), content);
            auto* rt = badge->AddComponent<eng::RectTransform>();
            rt->Place({0.5f, 0.5f}, {92, 92}, {0, 0});
            p.components.emplace_back(rt);
        }
    });
    he.Frame();
    crt->SetAnchoredPosition({0.0f, pan->compPos[7].y + 100.0f}); // between two badges: it snaps
    for (auto _ : state) {
        pan->FixedUpdate();
        benchmark::DoNotOptimize(pan->contentVector);
    }
}
BENCHMARK(BM_MapNumbersStep)->Unit(benchmark::kNanosecond);

// The switch itself: the phase stored and the battle's sky, light, stars and moon restyled.
void BM_DayNightSwitch(benchmark::State& state) {
    eng::Random rng{42};
    eng::ScopedDefaultRandom scoped{rng};
    eng::HeadlessEngine he;
    const auto content = ContentRegistry::Shipped();
    RegisterGameScenes(he.scenes(), content);
    BootPersistentObjects(he.engine(), *content);
    he.scenes().LoadSceneNow(1);
    he.Frame();
    for (auto _ : state) {
        DayTimer::instance->changeTime.Invoke();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DayNightSwitch)->Unit(benchmark::kMicrosecond);

} // namespace
