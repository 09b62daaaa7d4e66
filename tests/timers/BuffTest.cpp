// Timed buffs on a tiny battle: each applied while its key holds seconds and taken back exactly once,
// its seconds counted only in play, grants during a count never lost, and the passive spells' icons.

#include "tests/combat/CombatFixture.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Time.hpp"
#include "timers/BaffViewer.hpp"
#include "timers/BuffGrant.hpp"
#include "timers/DeathBuffChecker.hpp"
#include "timers/DmgBuffChecker.hpp"
#include "timers/ExpBuffChecker.hpp"
#include "timers/GoldBuffChecker.hpp"
#include "timers/TimersKeys.hpp"

namespace {

// Plays a battle that can be left and entered again. The objects go with CloseBattle while the
// saved inventory stays, so whatever a buff keeps between two battles has to pass through its key.
class Buffs : public CombatTest {
  protected:
    // The time scale is shared by the process. Resetting it here covers a test that stopped time
    // and then failed before setting it back.
    void TearDown() override { eng::Time::SetTimeScale(1.0f); }

    // The battle's owners of the buff fields, then the four indicators, as the battle screen builds them.
    void OpenBattle() {
        eng::GameObject* msObj = eng::GameObject::Create("MS");
        msObj->tag = "MS";
        ms = msObj->AddComponent<MoneySystem>();
        em = AddEnemyManager();
        player = AddPlayer();
        // The indicators come after the money system, the enemy manager and the player because
        // each is wired to one of them.
        gold = Indicator<GoldBuffChecker>("Gold", [&](GoldBuffChecker& c) { c.ms = ms; });
        exp = Indicator<ExpBuffChecker>("Exp", [&](ExpBuffChecker& c) { c.player = player; });
        dmg = Indicator<DmgBuffChecker>("Dmg", [&](DmgBuffChecker& c) { c.em = em; });
        death = Indicator<DeathBuffChecker>("Death", [&](DeathBuffChecker& c) { c.em = em; });
        // The indicators read their keys and apply their buffs during this frame, so tests must
        // store a key before OpenBattle.
        Frame();
    }
    template <class C> C* Indicator(const std::string& name, const std::function<void(C&)>& wire) {
        eng::GameObject* obj = eng::GameObject::Create(name);
        auto* text = eng::GameObject::Create("Time", obj)->AddComponent<eng::Text>();
        return obj->AddComponentWith<C>([&](C& c) {
            c.timeT = text;
            wire(c);
        });
    }
    // Leaving the battle destroys its objects.
    void CloseBattle() {
        // The fields are not cleared, so after this they point to destroyed objects until
        // OpenBattle sets them again.
        for (eng::Component* c :
             std::initializer_list<eng::Component*>{ms, em, player, gold, exp, dmg, death})
            eng::GameObject::Destroy(c->gameObject());
        Frame();
    }
    static bool Shown(const eng::Component* c) { return c->gameObject()->activeSelf(); }
    // The fallback is a value that no test stores, so a missing key cannot pass for a buff with
    // zero seconds left.
    float Stored(SaveKey key) { return inv().GetFloat(key, -99.0f); }

    MoneySystem* ms = nullptr;
    EnemyManager* em = nullptr;
    Player* player = nullptr;
    GoldBuffChecker* gold = nullptr;
    ExpBuffChecker* exp = nullptr;
    DmgBuffChecker* dmg = nullptr;
    DeathBuffChecker* death = nullptr;
};

TEST_F(Buffs, GoldBuffCountsOnlyInPlayAndEndsOnceWithItsKey) {
    inv().SetFloat(TimersKeys::GoldBuffChecker, 1800.0f);
    OpenBattle();
    EXPECT_EQ(ms->goldBuff, 20);
    EXPECT_TRUE(Shown(gold));
    EXPECT_FALSE(Shown(exp));
    EXPECT_FALSE(Shown(dmg));
    // With a gold buff of 20 percent, 100 becomes 100 + 20 = 120.
    ms->IncreaseMoney(BigAmount(100));
    EXPECT_EQ(inv().GetString(CoreKeys::Money, ""), "120");

    // The first second is taken as the battle opens, so 599.5 seconds of play make 600 steps and
    // the pause stores 1800 - 600 = 1200.
    RunFor(599.5);
    he_.engine().SendApplicationPause(true);
    EXPECT_FLOAT_EQ(Stored(TimersKeys::GoldBuffChecker), 1200.0f);
    CloseBattle();
    // A whole day passes on the clock with no battle open. The reopened buff must still show 1200
    // seconds, which is 20:00.
    he_.clock().Advance(86400.0);

    OpenBattle();
    EXPECT_EQ(gold->timeT->text, "20:00");
    EXPECT_EQ(ms->goldBuff, 20) << "set once, not added again on reopening";
    RunFor(1199.5);
    EXPECT_EQ(ms->goldBuff, 20);
    RunFor(1.0);
    EXPECT_EQ(ms->goldBuff, 0);
    EXPECT_FALSE(inv().HasKey(TimersKeys::GoldBuffChecker));
    EXPECT_FALSE(Shown(gold));
}

// The key's presence starts the buff, not its value: with 0 seconds stored the buff is set on the
// opening frame, and the next one takes it back and deletes the key.
TEST_F(Buffs, AKeyWithNothingLeftFlickersForOneFrameAndIsRemoved) {
    inv().SetFloat(TimersKeys::ExpBuffChecker, 0.0f);
    OpenBattle();
    EXPECT_EQ(player->expBuff, 20);
    Frame();
    EXPECT_EQ(player->expBuff, 0);
    EXPECT_FALSE(inv().HasKey(TimersKeys::ExpBuffChecker));
    EXPECT_FALSE(Shown(exp));
}

TEST_F(Buffs, TheDeathPenaltyLowersEveryTapByAFifthForThreeMinutesOfPlay) {
    std::vector<BigAmount> hits;
    // Reads the last recorded hit, so it may be called only after wasDamaged is set; back() on an
    // empty vector is undefined.
    const auto hitOnce = [&] {
        em->GiveDamage();
        return hits.back();
    };
    // Without critical hits the damage is the same from tap to tap and can be compared exactly.
    gm().critChanceForLevel.assign(30, 0);
    inv().SetFloat(CombatKeys::DeathBuffChecker, 180.0f);
    OpenBattle();
    Enemy* target = AddTarget();
    target->wasDamaged = [&](const BigAmount& d) { hits.push_back(d); };
    Frame();
    const BigAmount full(1000); // the table's damage, nothing else
    // The penalty takes 1000 / 100 * 20 = 200, which leaves 800.
    EXPECT_EQ(hitOnce(), full - full / 100 * 20);
    RunFor(179.5);
    EXPECT_EQ(hitOnce(), BigAmount(800));
    RunFor(1.0);
    EXPECT_EQ(hitOnce(), full);
    EXPECT_FALSE(inv().HasKey(CombatKeys::DeathBuffChecker));
}

TEST_F(Buffs, ANewPenaltyStoredWhileOneCountsIsNotOverwrittenByTheOldRest) {
    inv().SetFloat(CombatKeys::DeathBuffChecker, 180.0f);
    OpenBattle();
    // About 49 of the 180 seconds are left here. Closing the battle must not write that rest over
    // the fresh 180.
    RunFor(130.5);
    // Another death: the reload stores a fresh penalty and the battle is left at once.
    inv().SetFloat(CombatKeys::DeathBuffChecker, 180.0f);
    CloseBattle();
    EXPECT_FLOAT_EQ(Stored(CombatKeys::DeathBuffChecker), 180.0f);
    // Stored while the battle stays: the count takes it up within a second.
    OpenBattle();
    RunFor(100.5);
    inv().SetFloat(CombatKeys::DeathBuffChecker, 180.0f);
    // Counted from the new penalty, 179 seconds are still inside it and 181 are past it, with up
    // to a second for the count to notice the new value.
    RunFor(179.0);
    EXPECT_EQ(em->deathBuff, 20);
    RunFor(2.0);
    EXPECT_EQ(em->deathBuff, 0);
}

TEST_F(Buffs, AGrantAddsToARunningBuffAndWakesAnEndedOneAtOnce) {
    inv().SetFloat(TimersKeys::DamageBuffChecker, 100.0f);
    OpenBattle();
    // The table's 1000 plus 30 percent gives 1300.
    const BigAmount buffed = em->damage;
    EXPECT_EQ(buffed, BigAmount(1300)) << "applied before the damage was first computed";
    RunFor(40.5);
    ASSERT_TRUE(BuffGrant::Grant(BuffGrant::Kind::Damage, 1800.0f));
    // In 40.5 seconds 41 steps were taken, so 100 - 41 = 59 seconds are left and the grant makes
    // them 59 + 1800 = 1859.
    EXPECT_NEAR(dmg->t, 1859.0f, 1.0f);
    he_.engine().SendApplicationPause(true);
    EXPECT_NEAR(Stored(TimersKeys::DamageBuffChecker), 1859.0f, 1.0f);

    // The experience buff is not running; its hidden indicator comes up with the grant.
    ASSERT_FALSE(Shown(exp));
    // No frame runs between the grant and the checks: Grant itself has to show the indicator, set
    // the buff and write the time.
    BuffGrant::Grant(BuffGrant::Kind::Exp, 1800.0f);
    EXPECT_TRUE(Shown(exp));
    EXPECT_EQ(player->expBuff, 20);
    EXPECT_EQ(exp->timeT->text, "30:00");
    RunFor(1800.5);
    EXPECT_EQ(player->expBuff, 0);
    EXPECT_FALSE(Shown(exp));

    // A grant on the very frame a buff runs out is not lost either.
    BuffGrant::Grant(BuffGrant::Kind::Exp, 2.0f);
    RunFor(2.0);
    BuffGrant::Grant(BuffGrant::Kind::Exp, 60.0f);
    RunFor(0.5);
    EXPECT_EQ(player->expBuff, 20);
    EXPECT_TRUE(inv().HasKey(TimersKeys::ExpBuffChecker));

    EXPECT_FALSE(BuffGrant::Grant(BuffGrant::Kind::Gold, -5.0f));
    // Ordered comparisons with NaN are false, so a mere test for seconds <= 0 would let it
    // through. Neither refused grant may leave a key behind.
    EXPECT_FALSE(BuffGrant::Grant(BuffGrant::Kind::Gold, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(inv().HasKey(TimersKeys::GoldBuffChecker));
}

// The damage is a stored result, not worked out at each hit. Setting dmgBuff back to 0 is
// therefore not enough; the damage must be computed again to return from 1300 to 1000.
TEST_F(Buffs, TheDamageBuffEndsWithTheDamageComputedAgain) {
    inv().SetFloat(TimersKeys::DamageBuffChecker, 3.0f);
    OpenBattle();
    EXPECT_EQ(em->damage, BigAmount(1300));
    RunFor(3.5);
    EXPECT_EQ(em->dmgBuff, 0);
    EXPECT_EQ(em->damage, BigAmount(1000));
}

TEST_F(Buffs, NoBuffCountsWhileTheGameStandsStill) {
    inv().SetFloat(TimersKeys::GoldBuffChecker, 10.0f);
    OpenBattle();
    eng::Time::SetTimeScale(0.0f);
    RunFor(60.0);
    EXPECT_EQ(ms->goldBuff, 20);
    // Opening the battle took one second, 10 - 1 = 9, and the 60 seconds at time scale 0 took
    // none.
    EXPECT_NEAR(gold->t, 9.0f, 0.01f);
    eng::Time::SetTimeScale(1.0f);
    RunFor(10.5);
    EXPECT_EQ(ms->goldBuff, 0);
}

TEST_F(Buffs, TheViewerShowsTheIconOfEachLearnedPassiveSpellOnly) {
    inv().SetInt(CombatKeys::Spell5, 2);
    std::array<eng::GameObject*, 8> icons{};
    BaffViewer* viewer = eng::GameObject::Create("Baffs")->AddComponentWith<BaffViewer>([&](BaffViewer& v) {
        for (std::size_t k = 0; k < icons.size(); ++k) {
            icons[k] = eng::GameObject::Create("Icon" + std::to_string(k));
            // The icons start hidden, so one that is active later was switched on by the viewer.
            icons[k]->SetActive(false);
            v.baffs[k] = icons[k];
        }
    });
    Frame();
    for (std::size_t k = 0; k < icons.size(); ++k)
        EXPECT_EQ(icons[k]->activeSelf(), k == 6) << k;
    // The viewer has already started when this spell is learned, so the test calls Refresh to have
    // the saved levels read again.
    inv().SetInt(CombatKeys::Weakness, 1);
    viewer->Refresh();
    EXPECT_TRUE(icons[0]->activeSelf());
}

} // namespace
