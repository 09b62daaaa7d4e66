// Cost of the UI walk per frame: building the draw list and hit-testing a screen of 500 widgets, with the
// hit list kept and built anew.

#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace eng;

namespace {

// 100 inventory cells in a grid (cell, icon, count label, button: 4 widgets each) plus a 100-widget HUD.
struct Screen {
    HeadlessEngine world;
    Screen() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* grid = GameObject::Create("Grid", canvas);
        grid->AddComponent<RectTransform>()->Stretch(20, 300, 20, 100);
        auto* gl = grid->AddComponent<GridLayoutGroup>();
        gl->cellSize = {180, 180};
        gl->spacing = {12, 12};
        gl->padding = {10, 10, 10, 30};
        for (int i = 0; i < 100; ++i) {
            GameObject* cell = GameObject::Create("Cell" + std::to_string(i), grid);
            cell->AddComponent<RectTransform>();
            cell->AddComponent<Image>("slot");
            cell->AddComponent<Button>();
            GameObject* icon = GameObject::Create("Icon", cell);
            icon->AddComponent<RectTransform>()->Stretch(16, 16, 16, 16);
            icon->AddComponent<Image>("sword")->preserveAspect = true;
            GameObject* count = GameObject::Create("Count", cell);
            count->AddComponent<RectTransform>()->Stretch();
            count->AddComponent<Text>(std::to_string(i))->alignment = TextAnchor::LowerRight;
        }
        GameObject* hud = GameObject::Create("Hud", canvas);
        hud->AddComponent<RectTransform>()->Stretch();
        for (int i = 0; i < 100; ++i) {
            GameObject* g = GameObject::Create("Hud" + std::to_string(i), hud);
            g->AddComponent<RectTransform>()->Place(
                {0, 0}, {100, 30}, {static_cast<float>(i % 10) * 108, static_cast<float>(i / 10) * 30});
            if (i % 2)
                g->AddComponent<Text>("123,45aa");
            else
                g->AddComponent<Image>("bar")->type = ImageType::Filled;
        }
        world.Frame();
    }
};

void BM_BuildDrawList500(benchmark::State& state) {
    Screen s;
    DrawList dl;
    UiSystem::BuildDrawList(dl); // warm-up: the list's storage is reused afterwards
    for (auto _ : state) {
        UiSystem::BuildDrawList(dl);
        benchmark::DoNotOptimize(dl.size());
    }
    state.counters["commands"] = static_cast<double>(dl.size());
}
BENCHMARK(BM_BuildDrawList500);

void BM_Raycast500(benchmark::State& state) {
    Screen s;
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 37;
        benchmark::DoNotOptimize(UiSystem::Raycast({x + 20, 700}));
    }
}
BENCHMARK(BM_Raycast500);

// The same after every tap a new object appears (a damage number): the hit list is built again each time.
void BM_Raycast500AfterAChange(benchmark::State& state) {
    Screen s;
    GameObject* canvas = s.world.engine().FindByName("Canvas");
    float x = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* g = GameObject::Create("Number", canvas);
        g->AddComponent<Text>("12")->raycastTarget = false;
        GameObject::Destroy(g);
        s.world.Frame();
        state.ResumeTiming();
        x = x > 1000 ? 0 : x + 37;
        benchmark::DoNotOptimize(UiSystem::Raycast({x + 20, 700}));
    }
}
BENCHMARK(BM_Raycast500AfterAChange);

} // namespace
