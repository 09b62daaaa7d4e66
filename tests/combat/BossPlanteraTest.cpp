/*
 * Plays whole boss fights on the combat fixture's engine and checks phase, health and animator
 * requests after each stretch of time. Hits go in through the Enemy record on the same object and
 * come out as changes of the boss's hp, while time moves only when a test runs frames. The
 * fixture's animator has parameters but no clip events, so tests call the spore attack and the
 * heal themselves. The last test turns this round: it ticks the shipped clips without a boss, for
 * the boss's own phase lengths.
 */
#include "CombatFixture.hpp"
#include "SoundLog.hpp"

#include "combat/BossPlantera.hpp"
#include "combat/EnemyContent.hpp"
#include "platform/engine/Time.hpp"
#include "platform/media/Animator.hpp"

#include <filesystem>

namespace {

using Phase = BossPlantera::Phase;

// Holds the boss's parameters without playing anything, so a test reads what the boss asked for.
std::shared_ptr<const eng::AnimatorController> ParamsOnly() {
    // The single state has no transitions, so nothing uses up a trigger and a test can still read
    // it with IsTriggerSet many frames later.
    static const auto c = eng::AnimatorController::FromJson(
        R"({"parameters": [{"name": "atack1", "type": "trigger"}, {"name": "damaged", "type": "trigger"},
                          {"name": "die", "type": "trigger"}, {"name": "sleep", "type": "bool"}],
            "clips": [{"name": "Idle", "length": 1, "loop": true}],
            "states": [{"name": "Idle", "clip": "Idle"}], "default": "Idle"})",
        "boss-test");
    return c;
}

class BossTest : public CombatTest {
  protected:
    void SetUp() override {
        // The boss multiplies this by 1500, which makes every health figure below a share of 1500.
        row.mobHp = 1;      // level 0: 1500 hit points
        row.mobDamage = 10; // one spore
        row.hp = 1000;
        FillTable(row);
        player = AddPlayer();
        eng::GameObject* obj = eng::GameObject::Create("Boss");
        obj->tag = "Enemy";
        record = obj->AddComponent<Enemy>();
        anim = obj->AddComponent<eng::Animator>(ParamsOnly());
        win = eng::GameObject::Create("Win");
        win->SetActive(false);
        boss = obj->AddComponentWith<BossPlantera>([&](BossPlantera& b) { b.win = win; });
        // One frame runs with the boss complete, its win object included, before the fight is
        // opened to the player.
        Frame();
        player->StartGame();
    }

    // Runs until the boss reaches `phase`, at most `limit` seconds; the time it took.
    double RunUntil(Phase phase, double limit = 30.0) {
        // Returns 0 if the phase already holds. A phase that never comes gives about `limit`,
        // which fails a caller's EXPECT_NEAR but goes unnoticed where the result is dropped.
        double t = 0;
        while (boss->phase() != phase && t < limit) {
            Frame();
            t += eng::HeadlessEngine::kFrame;
        }
        return t;
    }

    TableRow row;
    Player* player = nullptr;
    Enemy* record = nullptr;
    eng::Animator* anim = nullptr;
    eng::GameObject* win = nullptr;
    BossPlantera* boss = nullptr;
};

TEST_F(BossTest, StartsAt1500TimesAnOrdinaryEnemysHealth) {
    EXPECT_EQ(boss->maxHp, BigAmount(1500));
    EXPECT_EQ(boss->hp, BigAmount(1500));
    EXPECT_EQ(boss->weakHp, BigAmount(750));
    EXPECT_EQ(boss->damage, BigAmount(10));
    EXPECT_EQ(boss->phase(), Phase::Waiting);
}

TEST_F(BossTest, TheCycleOpensSporesSleepsWithDoubleDamageAndWakesUntouchable) {
    SoundLog sounds;
    boss->StartAtack();
    boss->StartAtack(); // a second press does not start a second cycle
    Frame();
    EXPECT_TRUE(sounds.Heard("Roar"));
    EXPECT_EQ(boss->phase(), Phase::Open);
    record->Damaged(BigAmount(100));
    EXPECT_EQ(boss->hp, BigAmount(1400));

    // Open for s x 10 seconds, s taken when the phase began (full health then).
    EXPECT_NEAR(RunUntil(Phase::Spores), 10.0, 0.05);
    EXPECT_TRUE(anim->IsTriggerSet("atack1"));
    EXPECT_TRUE(anim->GetBool("sleep"));
    EXPECT_TRUE(sounds.Heard("Spore"));
    record->Damaged(BigAmount(100));
    EXPECT_EQ(boss->hp, BigAmount(1400)) << "untouchable while the spores fly";

    EXPECT_NEAR(RunUntil(Phase::Asleep), 4.4, 0.05);
    EXPECT_TRUE(boss->fullDamage);
    record->Damaged(BigAmount(100));
    EXPECT_EQ(boss->hp, BigAmount(1200)) << "a hit of 100 takes 200 while it sleeps";

    // The hit above landed before another frame ran, and the sleep already counts it: 1200 / 1500
    // = 0.8, so 8 s. The open phase differs, keeping its 10 s although a hit took 100 during it.
    EXPECT_NEAR(RunUntil(Phase::Waking), 1200.0 / 1500.0 * 10.0, 0.05);
    EXPECT_FALSE(anim->GetBool("sleep"));
    EXPECT_FALSE(boss->fullDamage);
    record->Damaged(BigAmount(100));
    EXPECT_EQ(boss->hp, BigAmount(1200)) << "untouchable while it wakes";

    EXPECT_NEAR(RunUntil(Phase::Open), 7.4, 0.05);
    record->Damaged(BigAmount(100));
    EXPECT_EQ(boss->hp, BigAmount(1100));
}

// `s` is the share of full health left; `open` and `sleep` are the seconds expected at that share.
struct PauseCase {
    float s;
    float open, sleep;
};

class BossPauses : public BossTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(BossPauses, ShrinkAsItsHealthDrops) {
    const PauseCase& c = GetParam();
    EXPECT_FLOAT_EQ(BossPlantera::OpenSeconds(c.s), c.open);
    EXPECT_FLOAT_EQ(BossPlantera::SleepSeconds(c.s), c.sleep);
    // And the fight keeps to them.
    boss->hp = BigAmount(static_cast<long>(1500 * c.s + 0.5f));
    boss->ShowHp();
    boss->StartAtack();
    EXPECT_NEAR(RunUntil(Phase::Spores), c.open, 0.05);
    // Only brings the boss to the start of its sleep, so that the next measurement covers the
    // sleep alone.
    RunUntil(Phase::Asleep);
    EXPECT_NEAR(RunUntil(Phase::Waking), c.sleep, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossPauses,
                         ::testing::Values(PauseCase{1.0f, 10.0f, 10.0f}, PauseCase{0.5f, 5.0f, 5.0f},
                                           PauseCase{0.4f, 4.0f, 4.0f},
                                           PauseCase{0.3f, 3.0f, 4.0f}), // 0.3 x 8 = 2.4 < 3
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A heal adds a tenth of full health, 150 here: 1425 would become 1575 and is held at 1500, while
// 750 becomes 900, a share of 0.6.
TEST_F(BossTest, TheHealNeverPassesFullHealth) {
    SoundLog sounds;
    boss->hp = BigAmount(1425); // 95 %
    boss->IncreaseHp();
    EXPECT_EQ(boss->hp, BigAmount(1500));
    EXPECT_TRUE(sounds.Heard("HealUse"));
    boss->hp = BigAmount(750);
    boss->IncreaseHp();
    EXPECT_EQ(boss->hp, BigAmount(900));
    EXPECT_FLOAT_EQ(boss->s, 0.6f);
}

// The mark goes by the health before the hit. The hit of 51 finds 751, above the 750 line, and
// leaves 700 unmarked; the hit of 1 then finds 700 and raises it on both record and boss.
TEST_F(BossTest, TheBelowHalfMarkRisesOnTheHitAfterHealthFellBelowHalf) {
    boss->hp = BigAmount(751);
    record->Damaged(BigAmount(51));
    EXPECT_EQ(boss->hp, BigAmount(700));
    EXPECT_FALSE(record->halfHp);
    record->Damaged(BigAmount(1));
    EXPECT_TRUE(record->halfHp);
    EXPECT_TRUE(boss->halfHp);
}

TEST_F(BossTest, AKillingHitInItsSleepEndsTheFightAndTheVictoryFollows) {
    int died = 0;
    eng::ScopedListener l = boss->died.Listen([&] { ++died; });
    boss->StartAtack();
    RunUntil(Phase::Spores);
    boss->InstPartAtack1(); // the spores fly: ten hits a second apart
    RunUntil(Phase::Asleep);
    // About 4.4 s of the ten-second volley have passed, so hits are still to come when the boss
    // dies; the player's health must stay at this value.
    const BigAmount before = player->hp;
    record->Damaged(BigAmount(1000)); // doubled: more than the 1500 left
    EXPECT_EQ(boss->hp, BigAmount(0));
    EXPECT_EQ(boss->phase(), Phase::Dead);
    EXPECT_TRUE(record->stopScr);
    EXPECT_TRUE(anim->IsTriggerSet("die"));
    EXPECT_EQ(died, 1);
    record->Damaged(BigAmount(1000));
    EXPECT_EQ(boss->hp, BigAmount(0)) << "never below 0";

    // Brackets the delay of the victory screen: still hidden 3.2 s after the death, shown by 3.4
    // s. The 10 s that follow outlast what was left of the volley.
    RunFor(3.2);
    EXPECT_FALSE(win->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(win->activeSelf());
    RunFor(10.0);
    EXPECT_EQ(player->hp, before) << "the spores stop with the boss";
    boss->IncreaseHp();
    EXPECT_EQ(boss->hp, BigAmount(0)) << "a dead boss does not heal";
}

TEST_F(BossTest, SporesStopHittingADeadPlayer) {
    // With 1000 health a spore does 334: two leave 332, the third kills, and seven more would
    // follow within the 10.5 s.
    boss->damage = player->maxHp / 3 + 1; // the third spore kills
    boss->StartAtack();
    boss->InstPartAtack1();
    RunFor(10.5);
    EXPECT_EQ(player->hp, BigAmount(0));
    EXPECT_EQ(player->die, 1) << "one death, not one for every spore that followed";
}

TEST_F(BossTest, NothingMovesAtTimeScaleZeroOrWhileTheGameHolds) {
    boss->StartAtack();
    boss->InstPartAtack1();
    Frame();
    const BigAmount hp = player->hp;
    eng::Time::SetTimeScale(0.0f);
    // Three times the open phase's 10 s, so a timer that ignored the time scale would have left
    // Open.
    RunFor(30.0);
    EXPECT_EQ(boss->phase(), Phase::Open);
    EXPECT_EQ(player->hp, hp);
    eng::Time::SetTimeScale(1.0f);

    Player::gameStops = true;
    // The open phase and the spores still run out while the game holds: 10 + 4.4 = 14.4 s, just
    // inside the 15.
    RunFor(15.0);
    EXPECT_EQ(player->hp, hp) << "no spore lands on a held game";
    EXPECT_EQ(boss->phase(), Phase::Asleep) << "and the sleep waits for the game to go on";
    Player::gameStops = false;
    // The first volley was used up during the hold. A new one lands its first hit after a second,
    // so 1.1 s holds exactly one.
    boss->InstPartAtack1();
    RunFor(1.1);
    EXPECT_EQ(player->hp, hp - boss->damage);
}

// The shipped clips: the spores end asleep, clearing "sleep" wakes it with its strike and then its
// heal, and waking ends open to hits; "die" is final.
TEST(BossClips, PlayTheCycleAndFireTheAttacksInOrder) {
    const std::filesystem::path assets = TAPFORGE_ASSET_DIR;
    const EnemyContent c = EnemyContent::Load(assets / "content", assets / "icons");
    ASSERT_NE(c.boss(), nullptr);
    ASSERT_NE(c.boss()->clips, nullptr);
    eng::Animator anim(c.boss()->clips->controller);
    std::vector<std::string> fired;
    for (const char* f : {"InstPartAtack1", "InstPartAtack2", "IncreaseHp"})
        anim.AddEventHandler(f, [&fired, f] { fired.emplace_back(f); });
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.02f)
            anim.Tick(0.02f);
    };
    anim.SetTrigger("atack1");
    anim.SetBool("sleep", true);
    // Running for the boss's own constant ties clip lengths to its timers: clips that take longer
    // than the phase would not have reached "asleep" yet.
    run(BossPlantera::kSporeSeconds);
    EXPECT_TRUE(anim.IsInState("asleep"));
    anim.SetBool("sleep", false);
    run(BossPlantera::kWakeSeconds);
    EXPECT_TRUE(anim.IsInState("idle"));
    EXPECT_EQ(fired, (std::vector<std::string>{"InstPartAtack1", "InstPartAtack2", "IncreaseHp"}));
    anim.SetTrigger("die");
    // Lets the animator enter "die" before the next trigger is set, so the attack is tried from
    // inside that state.
    run(0.1f);
    anim.SetTrigger("atack1");
    run(5.0f);
    EXPECT_TRUE(anim.IsInState("die"));
}

} // namespace
