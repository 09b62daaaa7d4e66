// Costs of the combat hot paths: one tap hit, the damage recomputation, and one frame of a small battle.
#include "combat/Enemy.hpp"
#include "combat/EnemyDefault.hpp"
#include "combat/EnemyManager.hpp"
#include "combat/Player.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"

#include "tests/combat/CombatScene.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_GiveDamage(benchmark::State& state) {
    CombatScene scene;
    EnemyManager* em = scene.AddEnemyManager();
    Enemy* target = scene.AddTarget();
    BigAmount taken;
    target->wasDamaged = [&taken](const BigAmount& dmg) { taken = dmg; };
    scene.Frame();
    for (auto _ : state) {
        em->GiveDamage();
        benchmark::DoNotOptimize(taken);
        state.PauseTiming();
        scene.Frame(); // spawned numbers are cleaned up between hits
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GiveDamage);

void BM_UpdateDamage(benchmark::State& state) {
    CombatScene scene;
    EnemyManager* em = scene.AddEnemyManager();
    scene.Frame();
    em->dmgBuff = 25;
    em->deathBuff = 20;
    for (auto _ : state) {
        em->UpdateDamage();
        benchmark::DoNotOptimize(em->criticalDamage);
    }
}
BENCHMARK(BM_UpdateDamage);

// A player, the controller, one ordinary enemy striking back and a tap every frame.
void BM_BattleFrame(benchmark::State& state) {
    CombatScene scene;
    Player* player = scene.AddPlayer();
    EnemyManager* em = scene.AddEnemyManager();
    scene.AddEnemy();
    scene.Frame();
    player->StartGame();
    for (auto _ : state) {
        em->AntiClicker();
        scene.Frame();
        if (!eng::FindWithTag("Enemy")) {
            state.PauseTiming();
            scene.AddEnemy();
            player->IncreaseHpInPercent(100);
            Player::gameStops = false;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BattleFrame);

} // namespace
