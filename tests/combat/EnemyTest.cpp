#include "CombatFixture.hpp"

#include "combat/CombatEffects.hpp"
#include "combat/CombatKeys.hpp"
#include "core/MoneySystem.hpp"

namespace {

class EnemyTest : public CombatTest {
  protected:
    void SetUp() override { FillTable(row); }

    // Player started and fighting (no pause), plus the controller and an enemy that has started.
    EnemyDefault* Fight(const std::function<void(EnemyDefault&)>& configure = {}) {
        player = AddPlayer();
        em = AddEnemyManager([](EnemyManager& m) {
            m.burden = eng::GameObject::Create("BurdenIndicator");
            m.burden->SetActive(false);
        });
        EnemyDefault* e = AddEnemy(configure);
        Frame();
        player->StartGame();
        return e;
    }

    TableRow row; // enemy: 1000 health, 100 damage, 10 experience, 100 gold
    Player* player = nullptr;
    EnemyManager* em = nullptr;
};

struct StatsCase {
    int hpMult, day, burdenLevel;
    bool burd;
    int maxHp, weakHp;
};

class EnemyStats : public EnemyTest, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(EnemyStats, NightAndBurdenShapeTheHealth) {
    const StatsCase& c = GetParam();
    inv().SetInt(CombatKeys::Day, c.day);
    inv().SetInt(CombatKeys::Spell2, c.burdenLevel);
    EnemyDefault::burd = c.burd;
    EnemyDefault* e = Fight([&](EnemyDefault& d) { d.hpMult = c.hpMult; });
    EXPECT_EQ(e->maxHp, BigAmount(c.maxHp));
    EXPECT_EQ(e->hp, BigAmount(c.maxHp));
    EXPECT_EQ(e->weakHp, BigAmount(c.weakHp));
    const bool burdened = c.burdenLevel > 0 && c.burd;
    EXPECT_EQ(em->burden->activeSelf(), burdened);
    EXPECT_EQ(EnemyDefault::burd, c.burd && !burdened); // used up only where the spell is learned
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyStats,
    ::testing::Values(StatsCase{100, 1, 0, false, 1200, 600},  // + 20 % of the table by night
                      StatsCase{250, 0, 0, false, 2500, 1250}, // scaled by day
                      StatsCase{250, 1, 0, false, 2700, 1350}, // night bonus from the table value
                      StatsCase{100, 1, 4, true, 720, 360},    // 1200 - 480 after an epic kill
                      StatsCase{100, 1, 0, true, 1200, 600}),  // no burden spell, no burden
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(EnemyTest, NightRaisesDamageAndGoldButNotExperience) {
    inv().SetInt(CombatKeys::Day, 1);
    EnemyDefault* e = Fight();
    EXPECT_EQ(e->damage, BigAmount(115));
    EXPECT_EQ(e->gold, BigAmount(105));
    EXPECT_EQ(e->exp, BigAmount(10));
}

TEST_F(EnemyTest, HalfHealthRisesOnTheHitAfterHealthFellBelowHalf) {
    inv().SetInt(CombatKeys::Day, 1); // 1200 health, half 600
    EnemyDefault* e = Fight();
    Enemy* rec = e->GetComponent<Enemy>();
    rec->Damaged(BigAmount(600));
    rec->Damaged(BigAmount(200)); // 600 -> 400: the test saw 600
    EXPECT_FALSE(rec->halfHp);
    rec->Damaged(BigAmount(1));
    EXPECT_TRUE(rec->halfHp);
    EXPECT_EQ(e->hp, BigAmount(399));
}

struct MissCase {
    int roll;
    bool lands;
};

class MissChance : public EnemyTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissChance, BlindnessPotionAndRebirthAddUp) {
    inv().SetInt(CombatKeys::Blindness, 4);   // 20
    inv().SetInt(CombatKeys::RebithSeven, 5); // 5
    CombatEffects::poitionMiss = 30;
    EnemyDefault* e = Fight([](EnemyDefault& d) {
        d.timeToAtackMin = d.timeToAtackMax = 1.0f;
        d.animAtackTime = 0.2f;
    });
    ASSERT_EQ(e->MissChance(), 55);
    const BigAmount before = player->hp;
    rng_.ScriptFloats({1.0f});
    rng_.ScriptInts({GetParam().roll, 100}); // strike roll, then the player's block roll
    RunFor(1.4);
    EXPECT_EQ(player->hp, GetParam().lands ? before - e->damage : before);
    EXPECT_EQ(player->miss, GetParam().lands ? 0 : 1);
    EXPECT_FALSE(e->GetComponent<Enemy>()->stopScr); // the wind-up is over
}

INSTANTIATE_TEST_SUITE_P(Cases, MissChance,
                         ::testing::Values(MissCase{1, false}, MissCase{55, false}, MissCase{56, true},
                                           MissCase{100, true}),
                         [](const auto& info) { return "Roll" + std::to_string(info.param.roll); });

TEST_F(EnemyTest, MissChanceOfOneHundredDodgesEveryStrike) {
    CombatEffects::poitionMiss = 100;
    EnemyDefault* e = Fight([](EnemyDefault& d) {
        d.timeToAtackMin = d.timeToAtackMax = 0.5f;
        d.animAtackTime = 0.1f;
    });
    const BigAmount before = player->hp;
    RunFor(6.1);
    EXPECT_EQ(player->hp, before);
    EXPECT_GE(player->miss, 9);
    EXPECT_EQ(e->hp, e->maxHp);
}

// Each flag alone must hold the strikes; the first row shows that strikes do land otherwise.
struct HoldCase {
    const char* what;
    std::function<void(Enemy&)> hold;
    bool strikes;
};

class StrikeHolds : public EnemyTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(StrikeHolds, NoStrikeWhileHeld) {
    EnemyDefault* e = Fight([](EnemyDefault& d) {
        d.timeToAtackMin = d.timeToAtackMax = 0.5f;
        d.animAtackTime = 0.1f;
    });
    GetParam().hold(*e->GetComponent<Enemy>());
    rng_.ScriptInts({100, 100, 100, 100}); // strikes that would land unblocked
    const BigAmount before = player->hp;
    RunFor(3.0);
    EXPECT_EQ(player->hp < before, GetParam().strikes) << GetParam().what;
    EXPECT_EQ(player->miss, 0) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, StrikeHolds,
    ::testing::Values(HoldCase{"nothing held", [](Enemy&) {}, true},
                      HoldCase{"apathy", [](Enemy& r) { r.apathy = true; }, false},
                      HoldCase{"death mark", [](Enemy& r) { r.dethMark = true; }, false},
                      HoldCase{"strike suspension", [](Enemy& r) { r.stopAttack = true; }, false},
                      HoldCase{"combat pause", [](Enemy&) { Player::gameStops = true; }, false},
                      HoldCase{"tutorial conversation", [](Enemy&) { CombatEffects::canAttack = false; },
                               false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A hold that begins while the strike is winding up calls the strike off: no hit and no dodge, and the
// enemy takes hits again.
class HoldDuringWindUp : public EnemyTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldDuringWindUp, CallsTheStrikeOff) {
    EnemyDefault* e = Fight([](EnemyDefault& d) {
        d.timeToAtackMin = d.timeToAtackMax = 0.5f;
        d.animAtackTime = 0.4f;
    });
    rng_.ScriptInts({100, 100}); // a strike that would land unblocked
    RunFor(0.6);
    Enemy* rec = e->GetComponent<Enemy>();
    ASSERT_TRUE(rec->stopScr) << "winding up";
    GetParam().hold(*rec);
    const BigAmount before = player->hp;
    RunFor(1.0);
    EXPECT_EQ(player->hp, before) << GetParam().what;
    EXPECT_EQ(player->miss, 0) << GetParam().what;
    EXPECT_FALSE(rec->stopScr) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Holds, HoldDuringWindUp,
                         ::testing::Values(HoldCase{"combat pause", [](Enemy&) { Player::gameStops = true; },
                                                    false},
                                           HoldCase{"tutorial conversation",
                                                    [](Enemy&) { CombatEffects::canAttack = false; }, false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(EnemyTest, KillPaysGoldExperienceOreAndCallsTheNextEnemy) {
    eng::GameObject* msObj = eng::GameObject::Create("Wallet");
    msObj->tag = "MS";
    auto* wallet = msObj->AddComponent<MoneySystem>();
    inv().SetInt(CombatKeys::Map, 1);
    EnemySpawner* es = AddSpawner([&](EnemySpawner& s) {
        s.enemiesOnLevel.resize(2);
        s.enemiesOnLevel[1].oreId = 82;
        s.enemiesOnLevel[1].enemies = {EnemyPrefab("A"), EnemyPrefab("B")};
        s.enemiesOnLevel[1].epicEnemies = {EnemyPrefab("Epic")};
    });
    EnemyDefault* e = Fight([](EnemyDefault& d) { d.timeToAtackMin = d.timeToAtackMax = 100.0f; });
    ASSERT_EQ(e->oreId, 82);

    rng_.ScriptInts({7, /* next enemy: */ 6, 50, 1});
    em->damage = BigAmount(5000);
    e->GetComponent<Enemy>()->Damaged(em->damage);
    Enemy* rec = e->GetComponent<Enemy>();
    EXPECT_TRUE(rec->die);
    EXPECT_TRUE(rec->stopScr);
    EXPECT_EQ(wallet->GetMoney(), BigAmount(100));
    EXPECT_EQ(player->exp, BigAmount(10));
    EXPECT_EQ(inv().saveData.savedItems[7], 82);
    EXPECT_EQ(inv().saveData.savedCount[82], 1);
    EXPECT_EQ(CheckForRest::mobsCount, 0); // counted after the 0.2 s pause

    eng::Ref<eng::GameObject> killed = e->gameObject();
    RunFor(0.25);
    EXPECT_FALSE(killed);
    EXPECT_EQ(CheckForRest::mobsCount, 1);
    EXPECT_EQ(player->mobs, 1);
    ASSERT_TRUE(es->enWasSpawned);
    EXPECT_EQ(es->enWasSpawned->name, "B");
}

TEST_F(EnemyTest, OreGoesToTheOverflowCacheWhenTheInventoryIsFull) {
    for (int place = 7; place < 17; ++place)
        inv().saveData.savedItems.Set(place, 101); // potions
    inv().saveData.savedCount.Set(101, 10);
    EnemyDefault* e = Fight([](EnemyDefault& d) { d.timeToAtackMin = d.timeToAtackMax = 100.0f; });
    e->oreId = 81;
    rng_.ScriptInts({0});
    e->GetComponent<Enemy>()->Damaged(BigAmount(1000));
    ASSERT_TRUE(inv().saveData.cachedItems.has_value());
    EXPECT_EQ(inv().saveData.cachedItems->Count(), 1);
    EXPECT_EQ(inv().saveData.savedCount[81], 1);
}

TEST_F(EnemyTest, EpicKillBurdensTheNextEnemyAndStartsNecromancy) {
    inv().SetInt(CombatKeys::Spell2, 4);
    inv().SetInt(CombatKeys::Necromancy, 1);
    EnemyDefault* e = Fight([](EnemyDefault& d) {
        d.epic = true;
        d.timeToAtackMin = d.timeToAtackMax = 100.0f;
    });
    rng_.ScriptInts({100}); // no ore
    e->GetComponent<Enemy>()->Damaged(BigAmount(1000));
    EXPECT_TRUE(EnemyDefault::burd);
    EXPECT_TRUE(em->necro);
    RunFor(0.25);
    EnemyDefault* next = AddEnemy({}, "Next");
    Frame();
    EXPECT_EQ(next->maxHp, BigAmount(600)); // 1000 - 40 %
    EXPECT_FALSE(EnemyDefault::burd);
}

// A strike that comes due during the 0.2 s death pause must not land, nor reopen the enemy to hits that
// would kill it a second time.
TEST_F(EnemyTest, ADyingEnemyNeitherStrikesNorPaysTwice) {
    EnemyDefault* e = Fight([](EnemyDefault& d) {
        d.timeToAtackMin = d.timeToAtackMax = 0.5f;
        d.animAtackTime = 0.02f;
    });
    RunFor(0.4);
    rng_.ScriptInts({100, 100, 100}); // no ore; a strike would land and not be blocked
    Enemy* rec = e->GetComponent<Enemy>();
    const BigAmount before = player->hp;
    rec->Damaged(BigAmount(1000));
    RunFor(0.18); // past the moment the strike would have landed, before the enemy leaves
    ASSERT_TRUE(eng::Ref<eng::GameObject>(e->gameObject()));
    EXPECT_EQ(player->hp, before);
    EXPECT_TRUE(rec->stopScr);
    rec->Damaged(BigAmount(1000));
    EXPECT_EQ(player->exp, BigAmount(10)) << "experience paid once";
}

// Spell levels past the end of their tables count as 0 instead of reading past the end.
TEST_F(EnemyTest, SpellLevelsPastTheirTablesCountAsZero) {
    for (const char* spell : {"Blindness", "Spell2", "Spell3", "BloodLust"})
        inv().SetInt(SaveKey{spell}, 9);
    EnemyDefault::burd = true;
    EnemyDefault* e = Fight([](EnemyDefault& d) { d.timeToAtackMin = d.timeToAtackMax = 100.0f; });
    EXPECT_EQ(e->MissChance(), 0);
    EXPECT_EQ(e->maxHp, BigAmount(1000)); // burdened by 0 %
    rng_.ScriptInts({0, 100});            // blood lust at a chance of 0: only r = 0 heals (r <= 0); no ore
    player->hp = BigAmount(10);
    e->GetComponent<Enemy>()->Damaged(BigAmount(1000));
    EXPECT_EQ(player->hp, BigAmount(25)); // 10 + 10 % of 150
}

} // namespace
