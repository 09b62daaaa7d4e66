/*
 * Drives a Player through hit points, strikes, revival, healing, experience and counters, and
 * checks the outcome both on the component and in the stored record. A test writes levels and
 * amounts through inv(), then Started() builds the scene objects and runs the player's first
 * frame. The stored values have to be in place before that call, because maxHp and hp are checked
 * right after it. Random rolls are queued with ScriptInts before the strike that uses them, which
 * fixes the block decision.
 */
#include "CombatFixture.hpp"
#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"

namespace {

// Keeps raw pointers to the scene objects the player is wired to, so a test can inspect them after
// the player has acted. The fixture never deletes them.
class PlayerTest : public CombatTest {
  protected:
    // The table has to be filled before a player starts, since maxHp is worked out from it.
    void SetUp() override { FillTable(row); }

    // A started player with a death screen, a revival marker and a level-up panel.
    Player* Started(const std::function<void(Player&)>& configure = {}) {
        // The panel is a separate object from the one carrying the DeathScreen component, so it
        // can begin hidden while the component's own object stays active.
        eng::GameObject* panel = eng::GameObject::Create("DeathPanel");
        panel->SetActive(false);
        eng::GameObject* dsObj = eng::GameObject::Create("DeathScreen");
        deathScreen = dsObj->AddComponent<DeathScreen>();
        deathScreen->deathScr = panel;
        levelPanel = eng::GameObject::Create("NewLevel");
        levelPanel->SetActive(false);
        rebornMarker = eng::GameObject::Create("Reborn");
        Player* p = AddPlayer([&](Player& pl) {
            pl.ds = deathScreen;
            pl.newLevel = levelPanel;
            pl.rebornObj = rebornMarker;
            // The test's own wiring runs last, so it can add to or replace the defaults above,
            // still before the first frame.
            if (configure) configure(pl);
        });
        Frame();
        return p;
    }
    bool DeathScreenOpen() const { return deathScreen->deathScr->activeSelf(); }

    TableRow row; // passive 100 + track 50: 150 hit points
    DeathScreen* deathScreen = nullptr;
    eng::GameObject* levelPanel = nullptr;
    eng::GameObject* rebornMarker = nullptr;
};

// The figures pin the order of the bonuses: adding the 24 before the 10 % would give 184 + 18 =
// 202, and taking the angel's 20 % from all 150 points would add 30 instead of 10.
TEST_F(PlayerTest, MaximumHitPointsFromTableTrackAngelRebirthAndEquipment) {
    inv().SetInt(CombatKeys::Spell6, 4);        // angel: +20 % of the track value
    inv().SetInt(CombatKeys::RebithThree, 10);  // +10 % of the running total
    inv().SetString(CombatKeys::HpArmor, "24"); // added last
    Player* p = Started();
    // (100 + 50 + 50 * 20 / 100) = 160, + 16 = 176, + 24
    EXPECT_EQ(p->maxHp, BigAmount(200));
    EXPECT_EQ(p->hp, p->maxHp); // no stored health: full
    EXPECT_TRUE(Player::gameStops);
    p->StartGame();
    EXPECT_FALSE(Player::gameStops);
}

// One strike with its starting state and outcome. A strike is blocked when roll < shield * 5, so
// shield level 4 blocks rolls 0 to 19.
struct StrikeCase {
    const char* what;
    int shield; // "Spell4"
    bool reborn;
    int rebornIndex; // "Skill6"
    int health;      // stored hit points before the strike
    int strike;
    int roll; // block roll
    int expectHp;
    bool expectDead;
};

class Strikes : public PlayerTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Strikes, BlockDamageRevivalAndDeath) {
    const StrikeCase& c = GetParam();
    inv().SetInt(CombatKeys::Spell4, c.shield);
    inv().SetInt(CombatKeys::Skill6, c.rebornIndex);
    inv().SetString(CombatKeys::Health, std::to_string(c.health));
    Player* p = Started([&](Player& pl) { pl.reborn = c.reborn; });
    // gameStops is true after start-up; clearing it here lets the check below show whether this
    // strike stopped the game.
    p->StartGame();

    rng_.ScriptInts({c.roll});
    p->DecreaseHp(BigAmount(c.strike));

    EXPECT_EQ(p->hp, BigAmount(c.expectHp)) << c.what;
    // The new hit points reach the record at once, with no save call in between; a blocked strike
    // leaves the stored amount as it was.
    EXPECT_EQ(inv().GetString(CombatKeys::Health, "absent"),
              c.roll < c.shield * 5 ? std::to_string(c.health) : std::to_string(c.expectHp))
        << c.what;
    EXPECT_EQ(DeathScreenOpen(), c.expectDead) << c.what;
    EXPECT_EQ(Player::gameStops, c.expectDead) << c.what;
    EXPECT_EQ(p->die, c.expectDead ? 1 : 0) << c.what;
    // The revival is spent only by an unblocked strike at least as large as the remaining hit
    // points. The other branch covers a revival that must stay ready.
    if (c.reborn && c.health <= c.strike && c.roll >= c.shield * 5) {
        EXPECT_FALSE(p->reborn) << c.what;
        EXPECT_FALSE(rebornMarker->activeSelf()) << c.what;
    } else if (c.reborn) {
        EXPECT_TRUE(p->reborn) << c.what;
    }
}

// Maximum health is 150 here, so the 30 % revival gives 45. Damage beyond the remaining points is
// not carried over: 30 points against a strike of 31 still come back as the full 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, Strikes,
    ::testing::Values(
        StrikeCase{"blocked at roll 19 of shield 20 %", 4, false, 0, 100, 30, 19, 100, false},
        StrikeCase{"not blocked at roll 20", 4, false, 0, 100, 30, 20, 70, false},
        StrikeCase{"strike equal to the hit points kills", 0, false, 0, 30, 30, 0, 0, true},
        StrikeCase{"revival at level 5 restores full health", 0, true, 5, 30, 31, 0, 150, false},
        StrikeCase{"revival at level 1 restores 30 %", 0, true, 1, 30, 30, 0, 45, false},
        StrikeCase{"a blocked strike leaves the revival ready", 4, true, 5, 30, 30, 0, 30, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(PlayerTest, RevivalIsUsedOnceThenTheNextLethalStrikeKills) {
    inv().SetInt(CombatKeys::Skill6, 5);
    Player* p = Started([](Player& pl) { pl.reborn = true; });
    // One roll per strike. No shield level is stored, and 50 is not below 0 * 5, so neither strike
    // is blocked.
    rng_.ScriptInts({50, 50});
    p->DecreaseHp(BigAmount(1000));
    EXPECT_EQ(p->hp, p->maxHp);
    EXPECT_FALSE(DeathScreenOpen());
    p->DecreaseHp(BigAmount(1000));
    // Hit points stop at 0 instead of falling to 150 - 1000 = -850.
    EXPECT_EQ(p->hp, BigAmount(0));
    EXPECT_TRUE(DeathScreenOpen());
    EXPECT_EQ(inv().GetString(CombatKeys::Health, ""), "0");
}

// A stored "0" differs from no stored health: an absent value starts the player full, a zero
// starts them dead.
TEST_F(PlayerTest, StoredZeroHealthReopensTheDeathScreen) {
    inv().SetString(CombatKeys::Health, "0");
    Player* p = Started();
    EXPECT_EQ(p->hp, BigAmount(0));
    EXPECT_TRUE(DeathScreenOpen());
}

TEST_F(PlayerTest, HealingIsCappedAndRebirthRaisesHelperHealing) {
    inv().SetInt(CombatKeys::RebithTwo, 50);
    inv().SetString(CombatKeys::Health, "100");
    Player* p = Started();
    p->IncreaseHp(BigAmount(20)); // 20 + 10
    EXPECT_EQ(p->hp, BigAmount(130));
    // The percentage heal does not get the 50 % bonus: a raised heal would add 22 and already
    // reach the cap.
    p->IncreaseHpInPercent(10); // 15 of 150
    EXPECT_EQ(p->hp, BigAmount(145));
    p->IncreaseHp(BigAmount(4)); // 4 + 2 reaches the cap
    EXPECT_EQ(p->hp, BigAmount(150));
    EXPECT_EQ(inv().GetString(CombatKeys::Health, ""), "150");
}

TEST_F(PlayerTest, RecoverShowsTheEffectForTwoSeconds) {
    inv().SetString(CombatKeys::Health, "100");
    eng::GameObject* effect = eng::GameObject::Create("Recovery");
    effect->SetActive(false);
    Player* p = Started([&](Player& pl) { pl.recovery = effect; });
    p->Recover(20); // 30 of 150
    EXPECT_EQ(p->hp, BigAmount(130));
    EXPECT_TRUE(effect->activeSelf());
    // The checks at 1.9 and 2.1 seconds bracket the moment the effect ends.
    RunFor(1.9);
    EXPECT_TRUE(effect->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(PlayerTest, SeveralLevelsInOneGainEachPayTheirPoints) {
    inv().SetInt(CoreKeys::SkillPoint, 4);
    Player* p = Started();
    // 250 covers two levels and leaves 50. Each level adds 1 skill point to the stored 4 and pays
    // 3 upgrade points, so both end at 6.
    p->IncreaseExp(BigAmount(250)); // 100 per level
    EXPECT_EQ(p->level, 2);
    EXPECT_EQ(p->exp, BigAmount(50));
    EXPECT_EQ(inv().GetInt(CoreKeys::Level, 0), 2);
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), 6);
    EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, 0), 6);
    EXPECT_EQ(inv().GetString(CombatKeys::Experience, ""), "50");
    EXPECT_TRUE(levelPanel->activeSelf());
}

TEST_F(PlayerTest, LevelStopsAtOneThousandAndKeepsTheRest) {
    inv().SetInt(CoreKeys::Level, 999);
    inv().SetString(CombatKeys::Experience, "20");
    eng::GameObject* label = eng::GameObject::Create("Exp");
    auto* expText = label->AddComponent<eng::Text>();
    Player* p = Started([&](Player& pl) { pl.expText = expText; });
    // 20 + 300 = 320; the one level still available takes 100, so 220 remain and the 3 upgrade
    // points are paid once.
    p->IncreaseExp(BigAmount(300)); // enough for three levels
    EXPECT_EQ(p->level, 1000);
    EXPECT_EQ(p->exp, BigAmount(220));
    EXPECT_EQ(expText->text, "220/infinity");
    EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, 0), 3);
    // Experience is no longer stored at the top level.
    EXPECT_EQ(inv().GetString(CombatKeys::Experience, ""), "20");
}

TEST_F(PlayerTest, ExperienceBuffAddsItsPercentOfTheGain) {
    Player* p = Started();
    p->expBuff = 20;
    // The bonus truncates from 1.8 to 1.
    p->IncreaseExp(BigAmount(9)); // 9 + 180 / 100
    EXPECT_EQ(p->exp, BigAmount(10));
}

// The counters reach the record as they count, so every save point (the 30-second one and a control's
// request among them) carries them, and they are still there after a pause, a quit and a destroy.
TEST_F(PlayerTest, CountersReachTheRecordAtEverySavePoint) {
    inv().SetInt(CombatKeys::AchieveMob, 9);
    Player* p = Started();
    p->AddMob();
    p->AddMiss();
    EXPECT_EQ(inv().GetInt(CombatKeys::AchieveMob, 0), 10) << "in the record before any pause or quit";
    EXPECT_EQ(inv().GetInt(CombatKeys::AchieveMiss, 0), 1);
    he_.engine().SendApplicationPause(true);
    // Pausing must not add the count a second time.
    EXPECT_EQ(inv().GetInt(CombatKeys::AchieveMob, 0), 10);
    EXPECT_EQ(inv().GetInt(CombatKeys::AchieveMiss, 0), 1);
    p->AddMob();
    he_.engine().SendApplicationPause(false);
    EXPECT_EQ(inv().GetInt(CombatKeys::AchieveMob, 0), 11);
    p->AddMob();
    he_.engine().SendApplicationQuit();
    EXPECT_EQ(inv().GetInt(CombatKeys::AchieveMob, 0), 12);
    p->AddDie();
    eng::GameObject::Destroy(p->gameObject());
    Frame();
    EXPECT_EQ(inv().GetInt(CombatKeys::AchieveDie, 0), 1);
}

// Levels past the ends of the balance lists and spell tables count as 0 instead of reading past the end.
TEST_F(PlayerTest, LevelsPastTheirTablesCountAsZero) {
    inv().SetInt(CombatKeys::Hp, 5000);  // the health list has 1002 rows
    inv().SetInt(CombatKeys::Spell6, 9); // the spell tables have 5 or 6 levels
    inv().SetInt(CombatKeys::Spell4, 9);
    // The track and the angel's share of it both drop out, leaving 100 of the usual 150.
    Player* p = Started();
    EXPECT_EQ(p->maxHp, BigAmount(100)); // the level's passive hit points alone
    rng_.ScriptInts({0});                // would be a block under any learned shield
    p->DecreaseHp(BigAmount(30));
    EXPECT_EQ(p->hp, BigAmount(70));
}

} // namespace
