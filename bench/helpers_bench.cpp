// Costs of the hired helpers: a battle frame with all four helpers at work, against the same frame
// without them, and one level bought at the camp.
#include "combat/Enemy.hpp"
#include "core/CoreKeys.hpp"
#include "magic/Helper.hpp"
#include "magic/HelperStats.hpp"
#include "platform/headless/HeadlessEngine.hpp"

#include "tests/combat/CombatScene.hpp"

#include <benchmark/benchmark.h>

namespace {

// Builds a combat scene with helper stats, a wallet, a player, an enemy and up to four helpers,
// then runs one frame so that timing starts from a settled battle. One benchmark steps frames with
// no helpers and with four, so the difference is their cost. The other keeps raising the last
// helper created and resets its stored count once a raise is refused.
struct HelperBattle : CombatScene {
    explicit HelperBattle(int helpers) {
        eng::GameObject* hsObj = eng::GameObject::Create("HS");
        hsObj->tag = "HS";
        HelperStats* hs = hsObj->AddComponent<HelperStats>();
        for (std::size_t c = 0; c < HelperStats::kRows; ++c) {
            // Every row gets the same 30-digit damage, so the size of the arithmetic does not
            // depend on which row a helper uses.
            hs->knifeDamage[c] = hs->assasinDamage[c] = hs->magicDamage[c] =
                BigAmount::Parse("123456789012345678901234567890");
            hs->magicHeal[c] = BigAmount(10);
            hs->knifeCost[c] = hs->healCost[c] = hs->assasinCost[c] = hs->magicCost[c] = BigAmount(1);
        }
        eng::GameObject* msObj = eng::GameObject::Create("MS");
        msObj->tag = "MS";
        msObj->AddComponent<MoneySystem>();
        AddPlayer();
        AddEnemyManager();
        target = AddTarget();
        target->wasDamaged = [](const BigAmount&) {};
        constexpr const char* kinds[] = {"Helper Knight", "Helper Heal", "Helper Warrior", "Helper Mage"};
        // The names array has four entries, so the argument must stay within 0 to 4; four helpers
        // take ids 153 to 156.
        for (int k = 0; k < helpers; ++k) {
            inv().saveData.savedCount.Set(153 + k, 5);
            card = eng::GameObject::Create(kinds[k])->AddComponentWith<Helper>([&](Helper& h) {
                h.item.name = kinds[k];
                h.id = 153 + k;
                h.timeToAtack = 0.5f; // busier than the game's, so strikes fall inside the measured frames
                h.spellRelImg = eng::GameObject::Create("Fill")->AddComponent<eng::Image>("ui/white");
            });
        }
        Frame();
        // This flag is static and outlives each battle, so it is cleared after the setup frame,
        // before anything is timed.
        Player::gameStops = false;
    }
    Enemy* target = nullptr;
    // Stays null when no helper is requested, so the level benchmark needs at least one.
    Helper* card = nullptr;
};

void BM_BattleFrameWithHelpers(benchmark::State& state) {
    HelperBattle battle(static_cast<int>(state.range(0)));
    for (auto _ : state)
        battle.Frame();
}
BENCHMARK(BM_BattleFrameWithHelpers)->Arg(0)->Arg(4);

void BM_HelperLevelBought(benchmark::State& state) {
    HelperBattle battle(1);
    battle.inv().SetInt(CoreKeys::Level, 1000);
    battle.inv().SetString(CoreKeys::Money, "1" + std::string(60, '0'));
    for (auto _ : state) {
        // A refused raise puts the count back to 5 with the timer paused; the refused call itself
        // is still timed.
        if (!battle.card->UpStats()) {
            state.PauseTiming();
            battle.inv().saveData.savedCount.Set(153, 5);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_HelperLevelBought);

} // namespace
