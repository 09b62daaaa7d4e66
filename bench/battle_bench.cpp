// One frame of the real battle scene, logic only (no drawing): the fight running, with and without a
// tap on the field every tick.

#include "combat/CheckForRest.hpp"
#include "combat/EnemyDefault.hpp"
#include "combat/Player.hpp"
#include "core/InventorySaver.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/BattlePotions.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/GameScenes.hpp"
#include "timers/TimersKeys.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Battle {
    eng::Random rng{42};
    eng::ScopedDefaultRandom scoped{rng};
    eng::HeadlessEngine he;
    BattleScene* scene = nullptr;

    // `effects`: four potions and four buffs run through the measurement.
    explicit Battle(bool effects = false) {
        Player::gameStops = false;
        EnemyDefault::burd = false;
        CheckForRest::mobsCount = 0;
        CheckForRest::rest = false;
        RegisterGameScenes(he.scenes());
        if (effects) {
            // The store of the boot objects exists once the scene is loaded: load, set up, load again.
            he.scenes().LoadSceneNow(BattleScene::kIndex);
            InventorySaver& inv = InventorySaver::Store();
            for (SaveKey key : {TimersKeys::GoldBuffChecker, TimersKeys::ExpBuffChecker,
                                TimersKeys::DamageBuffChecker, CombatKeys::DeathBuffChecker})
                inv.SetFloat(key, 1.0e6f);
            for (int id = 101; id <= 104; ++id)
                inv.AddNoQuestions(id, 100000);
        }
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

// The tapping frame with every potion and every buff running: each potion is drunk again as soon as its
// button unlocks, so four effects and four buffs count down the whole time.
void BM_BattleFrameTappingWithPotionsAndBuffs(benchmark::State& state) {
    Battle b(true);
    BattlePotions* p = BattlePotions::Find();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 3 == 0) eng::TestInput::Tap(b.scene->tapArea.get());
        if (frame % 60 == 0)
            for (int slot = 0; slot < BattlePotions::kSlots; ++slot)
                p->Drink(static_cast<BattlePotions::Slot>(slot));
        b.he.Frame();
    }
    state.counters["potionDmg"] = b.scene->em->potionDmg;
    state.counters["deathBuff"] = b.scene->em->deathBuff;
}
BENCHMARK(BM_BattleFrameTappingWithPotionsAndBuffs);

} // namespace
