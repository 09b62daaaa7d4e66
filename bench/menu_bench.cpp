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
