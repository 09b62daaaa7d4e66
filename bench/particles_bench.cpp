// A battle-sized frame of particles at the full 1080x1920 with the software renderer: the engine step
// (every particle aged and moved), the draw list from the live UI and the drawing, with 2000 particles in
// flight over a full-screen backdrop. The idle case is the same frame after the last particle died: the
// system costs nothing then, and the list is the backdrop's alone.
#include "platform/engine/EngineAll.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct ParticleRig {
    explicit ParticleRig(int count) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        eng::GameObject* back = eng::GameObject::Create("Back", canvas);
        back->AddComponent<eng::RectTransform>()->Place({0, 0}, {1080, 1920});
        back->AddComponent<eng::Image>("ui/gradient-v")->color = {0.5f, 0.4f, 0.3f, 1};
        eng::GameObject* fx = eng::GameObject::Create("Fx", canvas);
        fx->AddComponent<eng::RectTransform>()->Place({0, 0}, {1080, 1920});
        system = fx->AddComponentWith<eng::ParticleSystem>([&](eng::ParticleSystem& ps) {
            eng::ParticleEmitter& e = ps.emitter;
            e.sprite = "ui/circle";
            e.burst = count;
            e.rate = 2.0f * static_cast<float>(count); // more born than die: held at the cap
            e.maxParticles = count;
            e.lifeMin = 0.8f;
            e.lifeMax = 1.2f;
            e.speedMin = 100.0f;
            e.speedMax = 600.0f;
            e.spread = 180.0f;
            e.area = {1000.0f, 1800.0f};
            e.sizeStart = 28.0f;
            e.sizeEnd = 8.0f;
            e.colorStart = {1.0f, 0.3f, 0.2f, 1.0f};
            e.colorEnd = {0.4f, 0.1f, 1.0f, 0.1f};
            ps.seed = 7;
        });
        world.Frames(120);
    }
    eng::HeadlessEngine world;
    eng::ParticleSystem* system = nullptr;
    eng::DrawList list;
};

void BM_ParticleFrame(benchmark::State& state) {
    ParticleRig rig(static_cast<int>(state.range(0)));
    eng::SdlOffscreen screen(1080, 1920);
    if (!screen.ok()) {
        state.SkipWithError(screen.error().c_str());
        return;
    }
    if (state.range(1) == 0) {
        rig.system->Stop();
        rig.world.RunFor(1.5);
    }
    for (auto _ : state) {
        rig.world.Frame();
        eng::UiSystem::BuildDrawList(rig.list);
        screen.Render(rig.list);
    }
    state.counters["particles"] = static_cast<double>(rig.system->particleCount());
    state.counters["commands"] = static_cast<double>(rig.list.size());
}
// Arguments: particles, then 1 live or 0 after they all died.
BENCHMARK(BM_ParticleFrame)
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The engine step and the list alone: what the particles add to a frame the window then skips or draws.
void BM_ParticleStepAndList(benchmark::State& state) {
    ParticleRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rig.world.Frame();
        eng::UiSystem::BuildDrawList(rig.list);
        benchmark::DoNotOptimize(rig.list.size());
    }
}
BENCHMARK(BM_ParticleStepAndList)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
