// One frame of the real battle scene, logic only (no drawing): the fight running, with and without a
// tap on the field every tick.

#include "combat/CheckForRest.hpp"
#include "combat/EnemyDefault.hpp"
#include "combat/Player.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/GameScenes.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Battle {
    eng::Random rng{42};
    eng::ScopedDefaultRandom scoped{rng};
    eng::HeadlessEngine he;
    BattleScene* scene = nullptr;

    Battle() {
        Player::gameStops = false;
        EnemyDefault::burd = false;
        CheckForRest::mobsCount = 0;
        CheckForRest::rest = false;
        RegisterGameScenes(he.scenes());
        he.scenes().LoadSceneNow(BattleScene::kIndex);
        he.RunFor(1.2); // past the scene's fade-in
        scene = BattleScene::Find();
        scene->battleStart->StartGame();
        // The player does not die during the measurement.
        scene->player->hpArmor = BigAmount::Parse("1000000000000000000000");
        scene->player->ShowAndSetHp();
        scene->player->hp = scene->player->maxHp;
    }
};

void BM_BattleFrame(benchmark::State& state) {
    Battle b;
    for (auto _ : state)
        b.he.Frame();
    state.counters["objects"] = static_cast<double>(b.he.engine().objectCount());
}
BENCHMARK(BM_BattleFrame);

// Every third frame (the 0.05 s tap tick at 60 frames a second) a tap lands on the field.
void BM_BattleFrameTapping(benchmark::State& state) {
    Battle b;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 3 == 0) eng::TestInput::Tap(b.scene->tapArea.get());
        b.he.Frame();
    }
    state.counters["kills"] = static_cast<double>(b.scene->player->mobs);
}
BENCHMARK(BM_BattleFrameTapping);

// A tap on the field alone (press and release, the hit tests, the damage and its number), then the frame.
void BM_BattleTapAndFrame(benchmark::State& state) {
    Battle b;
    for (auto _ : state) {
        eng::TestInput::Tap(b.scene->tapArea.get());
        b.he.Frame();
    }
    state.counters["kills"] = static_cast<double>(b.scene->player->mobs);
}
BENCHMARK(BM_BattleTapAndFrame);

} // namespace
