// One frame of the real boss fight, logic only (no drawing): the fight running, with a tap on the field
// every tick and without; the boss keeps cycling (it heals faster than these taps hurt it).

#include "combat/Player.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/BossScene.hpp"
#include "scenes/GameScenes.hpp"

#include <benchmark/benchmark.h>

namespace {

struct BossFight {
    eng::Random rng{42};
    eng::ScopedDefaultRandom scoped{rng};
    eng::HeadlessEngine he;
    BossScene* scene = nullptr;

    BossFight() {
        Player::gameStops = false;
        RegisterGameScenes(he.scenes());
        he.scenes().LoadSceneNow(BossScene::kIndex);
        he.RunFor(1.2); // past the scene's fade-in
        scene = BossScene::Find();
        eng::TestInput::Tap(scene->tapToStart.get());
        // The player does not die during the measurement.
        scene->player->hpArmor = BigAmount::Parse("1000000000000000000000");
        scene->player->ShowAndSetHp();
        scene->player->hp = scene->player->maxHp;
    }
};

void BM_BossFrame(benchmark::State& state) {
    BossFight b;
    for (auto _ : state)
        b.he.Frame();
}
BENCHMARK(BM_BossFrame);

// Every third frame (the 0.05 s tap tick at 60 frames a second) a tap lands on the boss.
void BM_BossFrameTapping(benchmark::State& state) {
    BossFight b;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 3 == 0) eng::TestInput::Tap(b.scene->tapArea.get());
        b.he.Frame();
    }
    state.counters["bossHp%"] = 100.0 * b.scene->boss->s;
}
BENCHMARK(BM_BossFrameTapping);

} // namespace
