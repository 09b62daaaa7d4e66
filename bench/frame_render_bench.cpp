// One frame of a real scene at the full 1080x1920 with the software renderer (what screenshots and
// machines without a GPU use): the engine step, the draw list from the live UI, and the drawing itself.
// Arguments: the scene index (1 battle, 0 start), then the output width and height.
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/GameScenes.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct SceneRig {
    explicit SceneRig(int scene) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        eng::Random::Default().Seed(7);
        RegisterGameScenes(world.scenes());
        world.scenes().LoadSceneNow(scene);
        world.RunFor(2.0); // past the fade-in, enemies on screen
    }
    eng::HeadlessEngine world;
    eng::DrawList list;
};

void BM_Frame(benchmark::State& state) {
    SceneRig rig(static_cast<int>(state.range(0)));
    eng::SdlOffscreen screen(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!screen.ok()) {
        state.SkipWithError(screen.error().c_str());
        return;
    }
    for (auto _ : state) {
        rig.world.Frame();
        eng::UiSystem::BuildDrawList(rig.list);
        screen.Render(rig.list);
    }
    state.counters["commands"] = static_cast<double>(rig.list.size());
}
void SceneSizes(benchmark::internal::Benchmark* b) {
    for (int scene : {1, 0}) {
        b->Args({scene, 1080, 1920});
        b->Args({scene, 540, 960});
    }
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_Frame)->Apply(SceneSizes);

// The drawing alone, on a frozen frame.
void BM_DrawOnly(benchmark::State& state) {
    SceneRig rig(static_cast<int>(state.range(0)));
    eng::SdlOffscreen screen(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!screen.ok()) {
        state.SkipWithError(screen.error().c_str());
        return;
    }
    eng::UiSystem::BuildDrawList(rig.list);
    for (auto _ : state)
        screen.Render(rig.list);
}
BENCHMARK(BM_DrawOnly)->Apply(SceneSizes);

// The engine step and the draw list, without drawing.
void BM_StepAndList(benchmark::State& state) {
    SceneRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rig.world.Frame();
        eng::UiSystem::BuildDrawList(rig.list);
        benchmark::DoNotOptimize(rig.list.size());
    }
}
BENCHMARK(BM_StepAndList)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// What the window adds to every frame to find out whether it must draw: the new list against the one on
// screen. Two lists of the same picture, compared to the end (the dearest case: nothing changed).
void BM_SameDrawing(benchmark::State& state) {
    SceneRig rig(static_cast<int>(state.range(0)));
    eng::DrawList shown;
    eng::UiSystem::BuildDrawList(rig.list);
    eng::UiSystem::BuildDrawList(shown);
    if (!rig.list.SameDrawing(shown)) {
        state.SkipWithError("two lists of one frame differ");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.list.SameDrawing(shown));
    state.counters["commands"] = static_cast<double>(rig.list.size());
}
BENCHMARK(BM_SameDrawing)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
