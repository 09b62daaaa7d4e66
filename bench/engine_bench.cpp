// Frame cost of the engine loop and of routine scheduling, on the headless engine.
#include "platform/engine/EngineAll.hpp"
#include "platform/headless/HeadlessEngine.hpp"

#include <benchmark/benchmark.h>

namespace {

// Each benchmark builds its own headless world, fills it before the timed loop and then steps one
// frame per iteration. The spinner component gives every frame a little update work, while the
// waiter component supplies coroutines that either wait forever or end after one wait. Worlds are
// not shared between benchmarks, so objects and routines from one do not load another.
struct Spinner : eng::Component {
    float angle = 0.0f;
    void Update() override { angle += eng::Time::deltaTime(); }
};

void BM_FrameEmptyScene(benchmark::State& state) {
    eng::HeadlessEngine world;
    for (auto _ : state)
        world.Frame();
}
BENCHMARK(BM_FrameEmptyScene);

void BM_FrameObjects(benchmark::State& state) {
    eng::HeadlessEngine world;
    for (int i = 0; i < state.range(0); ++i)
        eng::GameObject::Create("obj")->AddComponent<Spinner>();
    // This untimed frame keeps whatever the first frame does for newly added components out of the
    // measurement.
    world.Frame();
    for (auto _ : state)
        world.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameObjects)->Arg(500);

struct Waiter : eng::Component {
    // The loop never ends, so the number of live routines stays constant while frames are timed.
    eng::Routine Loop() {
        for (;;)
            co_await eng::NextFrame();
    }
    eng::Routine Once(float s) { co_await eng::Seconds(s); }
};

// Every routine resumes once per frame.
void BM_FrameResumingRoutines(benchmark::State& state) {
    eng::HeadlessEngine world;
    std::vector<Waiter*> ws;
    for (int i = 0; i < 50; ++i)
        ws.push_back(eng::GameObject::Create("w")->AddComponent<Waiter>());
    // Routines are spread over 50 owners: with 1000, each owner starts 20, and number 53 goes to
    // owner 3. The coroutine itself is always made from the first waiter, which is harmless
    // because its body reads no member.
    for (int i = 0; i < state.range(0); ++i)
        ws[static_cast<std::size_t>(i) % ws.size()]->StartRoutine(ws[0]->Loop());
    for (auto _ : state)
        world.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(1000);

// Start a routine that waits one frame, then let it finish: allocation, first run, resume, free.
void BM_RoutineStartAndFinish(benchmark::State& state) {
    eng::HeadlessEngine world;
    auto* w = eng::GameObject::Create("w")->AddComponent<Waiter>();
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            w->StartRoutine(w->Once(0.0f));
        world.Frame();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_RoutineStartAndFinish)->Arg(1000);

// Spawning and destroying objects each frame, as damage numbers do.
void BM_FrameSpawnAndDestroy(benchmark::State& state) {
    eng::HeadlessEngine world;
    for (int i = 0; i < 500; ++i)
        eng::GameObject::Create("obj")->AddComponent<Spinner>();
    for (auto _ : state) {
        eng::GameObject* g = eng::GameObject::Create("number");
        g->AddComponent<Spinner>();
        // Destroyed in the iteration that created it, so the population does not grow with the
        // iteration count.
        eng::GameObject::Destroy(g);
        world.Frame();
    }
}
BENCHMARK(BM_FrameSpawnAndDestroy);

} // namespace
