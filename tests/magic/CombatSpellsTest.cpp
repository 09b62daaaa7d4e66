// The battle spells on a target that records its hits: the damage fixed at the cast, every spell's hit
// count and rhythm (also at time scale 0 and across a pause), the enemy looked up again or not, the
// death mark's count and detonation, apathy, the burst and the demonic call.

#include "SpellFixture.hpp"

#include "combat/CombatKeys.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SkillApathy.hpp"
#include "magic/SkillBurst.hpp"
#include "magic/SkillDropdone.hpp"
#include "magic/SkillPassiveUltimate.hpp"
#include "magic/SkillPoisonSplash.hpp"
#include "magic/SkillRain.hpp"
#include "magic/SkillSharp.hpp"
#include "magic/SkillUltimate.hpp"
#include "magic/SpellHit.hpp"
#include "magic/StarFall.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/ui/Image.hpp"
#include "timers/Timer.hpp"

#include <cmath>
#include <functional>

namespace {

// An effect that throws particles until it is stopped; every copy made is kept in `made`.
eng::Prefab Sparks(std::vector<eng::Ref<eng::ParticleSystem>>& made) {
    // The lambda holds `made` by reference, so the vector must outlive every use of the prefab.
    return eng::Prefab{"Sparks", [&made](eng::GameObject* parent) {
                           eng::GameObject* obj = eng::GameObject::Create("Sparks", parent);
                           made.push_back(
                               obj->AddComponentWith<eng::ParticleSystem>([](eng::ParticleSystem& ps) {
                                   ps.emitter.rate = 20.0f;
                                   // Equal bounds give each particle the same life: at 20 a
                                   // second, about ten are alive at once, and the last is gone 0.5
                                   // s after emission stops.
                                   ps.emitter.lifeMin = ps.emitter.lifeMax = 0.5f;
                               }));
                           return obj;
                       }};
}

// A fire that burns until put out, as the demonic call's first child.
eng::ParticleSystem* Fire(eng::GameObject* call) {
    // The tests attach the fire before they add SkillPassiveUltimate, so the child is already in
    // place when that component starts.
    eng::GameObject* fire = eng::GameObject::Create("Fire", call);
    fire->AddComponent<eng::Image>("fire");
    return fire->AddComponentWith<eng::ParticleSystem>([](eng::ParticleSystem& ps) {
        ps.emitter.rate = 40.0f;
        ps.emitter.lifeMin = ps.emitter.lifeMax = 0.8f;
    });
}

// The two formulas differ in where the bonus enters. A hit takes its percentage first and the
// bonus on top: 1000 at 150 % is 1500, plus 10 % is 1650. Poison adds the percentages first: 1000
// at 160 % is 1600.
TEST(SpellDamage, IsFixedFromTheTapDamageThePercentageAndTheRebirthBonus) {
    struct Case {
        long long base;
        int percent, rebith;
        long long hit, poison;
    };
    // The base of 7 tells the roundings apart: the hit is 7 * 50 % * 110 % = 3.85, cut to 3, while
    // poison is 7 * 60 % = 4.2, cut to 4. At 0 % the bonus has no hit to raise, yet poison still
    // gets 50 % of 999, cut to 499.
    for (const Case& c : {Case{1000, 150, 10, 1650, 1600}, Case{7, 50, 10, 3, 4}, Case{999, 0, 50, 0, 499},
                          Case{1000, 100, 0, 1000, 1000}}) {
        EXPECT_EQ(spell::HitDamage(BigAmount(c.base), c.percent, c.rebith), BigAmount(c.hit)) << c.base;
        EXPECT_EQ(spell::PoisonDamage(BigAmount(c.base), c.percent, c.rebith), BigAmount(c.poison)) << c.base;
    }
}

// Each volley spell at level 1 with 100 % per hit: how many hits, when the first lands, how far apart.
struct Volley {
    const char* name;
    SaveKey key;
    int hits;
    // Both are seconds, with `first` counted from the cast: hit i lands at first + interval * i,
    // so the rain's last drop (i = 25) falls at 1.3 + 0.3 * 25 = 8.8 s.
    double first, interval;
    std::function<bool(SpellTest&)> cast;
};

class VolleyTest : public SpellTest {
  protected:
    // Binds a spell's start method and its damage table, both as member pointers, into one cast
    // function, so that spells of unrelated types can share the same test loop.
    template <class S>
    std::function<bool(SpellTest&)> Caster(bool (S::*start)(), std::vector<int> S::*table) {
        return [this, start, table](SpellTest&) {
            // The spell is made at the first cast, after the test has saved its level; made
            // earlier, it would start out as not learned. The table is indexed by level, so level
            // 1 reads 100.
            if (!spell_) spell_ = AddSpell<S>([&](S& s) { s.*table = {0, 100}; });
            // The cast is unchecked: spell_ must be null or hold an S when this runs, which is why
            // the loops clear it before each row.
            return (static_cast<S*>(spell_)->*start)();
        };
    }
    std::vector<Volley> Volleys() {
        return {
            {"rain", MagicKeys::BloodyDownpour, 26, 1.3, 0.3,
             Caster(&SkillRain::StartRain, &SkillRain::damageMult)},
            {"arrows", MagicKeys::PhantomArrows, 8, 0.4, 0.2,
             Caster(&SkillDropdone::StartArrows, &SkillDropdone::damageMult)},
            {"stars", MagicKeys::Skill5, 20, 1.0, 1.0, Caster(&StarFall::StartRain, &StarFall::damageMult)},
            {"wounds", MagicKeys::LaceratedWounds, 2, 0.3, 0.3,
             Caster(&SkillSharp::StartSharp, &SkillSharp::damageMult)},
            {"poison", MagicKeys::PoisonSplash, 8, 1.0, 1.0,
             Caster(&SkillPoisonSplash::StartPoison, &SkillPoisonSplash::stat)},
        };
    }
    // Not owned, and not cleared when the spell's object is destroyed; the next row must reset it
    // before casting.
    eng::Component* spell_ = nullptr;
};

TEST_F(VolleyTest, EverySpellLandsItsHitsOnItsRhythmWithTheDamageFixedAtTheCast) {
    for (const Volley& v : Volleys()) {
        SCOPED_TRACE(v.name);
        spell_ = nullptr;
        hits_.clear();
        inv().SetInt(v.key, 1);
        // With 100 % per hit, both damage formulas give 1100 from a bonus of 10, so one expected
        // amount serves the poison as well as the others.
        inv().SetInt(MagicKeys::RebithSix, 10);
        Enemy* target = Target();
        SetTapDamage(1000);
        const double cast = eng::Time::time();
        ASSERT_TRUE(v.cast(*this));
        // Upgrades, potions or buffs during the volley change nothing.
        SetTapDamage(5000);
        // The last hit is due one interval before first + interval * hits, so the run goes on for
        // an interval and two seconds more, and a surplus hit would be counted.
        RunFor(v.first + v.interval * v.hits + 2.0);
        // This has to stop the test on a mismatch, because the loop below indexes hits_ up to
        // v.hits.
        ASSERT_EQ(static_cast<int>(hits_.size()), v.hits);
        for (int i = 0; i < v.hits; ++i) {
            EXPECT_NEAR(hits_[static_cast<std::size_t>(i)].at - cast, v.first + v.interval * i, 0.02)
                << "hit " << i;
            EXPECT_EQ(hits_[static_cast<std::size_t>(i)].amount, BigAmount(1100));
        }
        eng::GameObject::Destroy(target->gameObject());
        eng::GameObject::Destroy(spell_->gameObject());
        Frame();
    }
}

TEST_F(VolleyTest, HitsWaitWhileTheTimeScaleIsZeroAndWhileTheBattleIsPaused) {
    for (const Volley& v : Volleys()) {
        SCOPED_TRACE(v.name);
        spell_ = nullptr;
        hits_.clear();
        inv().SetInt(v.key, 1);
        Enemy* target = Target();
        ASSERT_TRUE(v.cast(*this));
        eng::Time::SetTimeScale(0.0f);
        RunFor(30.0);
        EXPECT_TRUE(hits_.empty()) << "at time scale 0";
        eng::Time::SetTimeScale(1.0f);
        // Just enough for the first hit and too short for the second, since the shortest interval
        // is 0.2 s. Had the 30 s of standstill counted, more would land here.
        RunFor(v.first + 0.01);
        EXPECT_EQ(hits_.size(), 1u);
        // A pause holds the rest; they land, all of them, once it ends.
        Player::gameStops = true;
        // Longer than the longest volley, the stars' 20 s, so a spell that ignored the pause would
        // have finished by now.
        RunFor(40.0);
        EXPECT_LE(hits_.size(), 2u) << "at most the hit that was due when the pause began";
        // The flag is static and outlasts the loop's row. The check before this is an EXPECT, so a
        // failure there still reaches the reset.
        Player::gameStops = false;
        RunFor(v.interval * v.hits + 1.0);
        EXPECT_EQ(static_cast<int>(hits_.size()), v.hits);
        eng::GameObject::Destroy(target->gameObject());
        eng::GameObject::Destroy(spell_->gameObject());
        Frame();
    }
}

TEST_F(SpellTest, RainGoesOnToTheNextEnemyAndLosesTheDropsThatFindNone) {
    inv().SetInt(MagicKeys::BloodyDownpour, 1);
    auto* rain = AddSpell<SkillRain>([](SkillRain& s) { s.damageMult = {0, 100}; });
    std::vector<Landed> first, second;
    // Hits on this enemy go to the given list instead of hits_, which keeps the two enemies'
    // shares apart.
    Enemy* a = Target(&first);
    rain->StartRain();
    // The tenth drop falls at 4.0 s and the eleventh at 4.3 s, so stopping at 4.05 s splits the
    // volley cleanly.
    RunFor(1.3 + 0.3 * 9 + 0.05); // ten drops
    ASSERT_EQ(first.size(), 10u);
    eng::GameObject::Destroy(a->gameObject());
    RunFor(1.0); // three or four drops fall on no enemy
    Target(&second);
    RunFor(10.0);
    EXPECT_EQ(first.size(), 10u);
    EXPECT_GE(second.size(), 12u);
    // Drops due at 4.3, 4.6 and 4.9 s find nobody, which leaves 26 - 10 - 3 = 13 for the second
    // enemy and 23 in all.
    EXPECT_LE(first.size() + second.size(), 23u) << "the drops without an enemy are lost";
}

TEST_F(SpellTest, WoundsAndPoisonKeepToTheirEnemyAndNeedOneAtTheCast) {
    inv().SetInt(MagicKeys::PoisonSplash, 1);
    auto* poison = AddSpell<SkillPoisonSplash>([](SkillPoisonSplash& s) { s.stat = {0, 100}; });
    EXPECT_FALSE(poison->StartPoison()) << "no enemy: nothing cast";
    std::vector<Landed> first, second;
    Enemy* a = Target(&first);
    ASSERT_TRUE(poison->StartPoison());
    // Poison lands at 1, 2 and 3 s; the five steps still to come could reach the second enemy only
    // if the spell looked its target up again.
    RunFor(3.05);
    eng::GameObject::Destroy(a->gameObject());
    Target(&second);
    RunFor(10.0);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_TRUE(second.empty()) << "the poison ends with its enemy";
}

TEST_F(SpellTest, ImmuneEnemiesTakeNoSpellAndUntouchableOnesShowMiss) {
    inv().SetInt(MagicKeys::PhantomArrows, 1);
    auto* arrows = AddSpell<SkillDropdone>([](SkillDropdone& s) { s.damageMult = {0, 100}; });
    Enemy* e = Target();
    e->skillDoNotAttack = true;
    arrows->StartArrows();
    // The last arrow lands at 0.4 + 0.2 * 7 = 1.8 s, so the volley is over before the flags change
    // and the next cast starts.
    RunFor(3.0);
    EXPECT_TRUE(hits_.empty());
    EXPECT_TRUE(Shown().empty());
    e->skillDoNotAttack = false;
    e->stopScr = true;
    arrows->StartArrows();
    RunFor(3.0);
    EXPECT_TRUE(hits_.empty()) << "an untouchable enemy ignores the damage";
    // One "miss" for each of the eight arrows: the spell still reaches this enemy and shows its
    // result, unlike the immune one, where nothing appears.
    EXPECT_EQ(Shown(), std::vector<std::string>(8, "miss"));
}

TEST_F(SpellTest, SpellsThatAreNotLearnedHideTheirButtonButTheStarsStay) {
    auto* rain = AddSpell<SkillRain>();
    // No level is saved for either spell, so both are at level 0 and the stars read the first
    // entry, 30 % of a tap damage of 1000.
    auto* stars = AddSpell<StarFall>([](StarFall& s) { s.damageMult = {30, 45}; });
    EXPECT_FALSE(rain->gameObject()->activeSelf());
    EXPECT_TRUE(stars->gameObject()->activeSelf());
    Target();
    stars->StartRain();
    RunFor(1.05);
    ASSERT_EQ(hits_.size(), 1u);
    EXPECT_EQ(hits_[0].amount, BigAmount(300)) << "level 0's own figure";
}

// --- The death mark. ---

TEST_F(SpellTest, DeathMarkCountsEveryHitForThreeSecondsAndDetonatesForThatMany) {
    inv().SetInt(MagicKeys::DeathMark, 1);
    auto* mark = AddSpell<SkillUltimate>([](SkillUltimate& s) { s.damageMult = {0, 50}; });
    Enemy* e = Target();
    ASSERT_TRUE(mark->StartAtack());
    // Both marking hits have landed by now, and they count towards the detonation themselves.
    RunFor(0.45);
    EXPECT_TRUE(e->dethMark);
    ASSERT_EQ(hits_.size(), 2u) << "marked with two hits";
    EXPECT_EQ(hits_[0].amount, BigAmount(500));
    for (int tap = 0; tap < 5; ++tap) {
        // The count goes by hits and not by amounts: a tap of 1 adds as much to the detonation as
        // a hit of 500. Two marking hits and five taps make 7.
        e->Damaged(BigAmount(1)); // taps, helpers, other spells
        RunFor(0.4);
    }
    RunFor(1.0);
    EXPECT_FALSE(e->dethMark);
    EXPECT_EQ(mark->tic, 7);
    EXPECT_EQ(hits_.back().amount, BigAmount(7 * 500)) << "the detonation does not count itself";
    EXPECT_EQ(Shown().back(), "3,50K");

    // A second cast counts on from 7.
    mark->StartAtack();
    // The count lives on the spell and is not reset by a cast: 7 plus two new marking hits is 9,
    // for a detonation of 4500.
    RunFor(4.0);
    EXPECT_EQ(mark->tic, 9);
    EXPECT_EQ(hits_.back().amount, BigAmount(9 * 500));
}

TEST_F(SpellTest, DeathMarkOnAnEnemyThatTurnsImmuneIsTakenOffWithoutADetonation) {
    inv().SetInt(MagicKeys::DeathMark, 1);
    auto* mark = AddSpell<SkillUltimate>([](SkillUltimate& s) { s.damageMult = {0, 50}; });
    Enemy* e = Target();
    mark->StartAtack();
    RunFor(0.5);
    // The mark is already on, so this exercises its expiry on an enemy that can no longer be
    // struck by spells.
    e->skillDoNotAttack = true;
    RunFor(3.0);
    EXPECT_FALSE(e->dethMark) << "left on, it would never strike and would count every hit forever";
    const int tic = mark->tic;
    e->Damaged(BigAmount(1));
    EXPECT_EQ(mark->tic, tic);
    // The tap is still recorded, as this flag holds off spells but not a direct call to Damaged.
    EXPECT_EQ(hits_.size(), 3u) << "two marking hits and the tap, no detonation";
}

// --- Apathy. ---

TEST_F(SpellTest, ApathyStopsStrikesForTheLevelsTimeAndWithoutAnEnemyOnlyStartsTheCooldown) {
    inv().SetInt(SaveKey{"Apathy"}, 2);
    auto* apathy = AddSpell<SkillApathy>([](SkillApathy& s) {
        s.name = "Apathy";
        // Seconds of apathy by level; the saved level 2 reads 5, which the checks at 4.9 and 5.1 s
        // enclose.
        s.time = {0, 4, 5};
    });
    Timer* timer = apathy->gameObject()->AddComponentWith<Timer>([](Timer& t) {
        t.namer = "ApathyRel";
        t.reloadTime = 30.0f;
    });
    Frame();
    EXPECT_FALSE(apathy->StartApathy());
    EXPECT_TRUE(timer->counting());
    Enemy* e = Target();
    // The cooldown is still counting from the failed cast, yet this one succeeds: StartApathy does
    // not itself refuse while the timer runs.
    ASSERT_TRUE(apathy->StartApathy());
    EXPECT_TRUE(e->apathy);
    RunFor(4.9);
    EXPECT_TRUE(e->apathy);
    RunFor(0.2);
    EXPECT_FALSE(e->apathy);
}

// --- The burst and the demonic call. ---

TEST_F(SpellTest, BurstHitsFromTheDamageTracksValueAtEachMomentOfItsAnimation) {
    // The track's level 3 gives 400, and 150 % of that is the expected 600; taking the tap damage
    // instead would give about 150000.
    gm().damageForLevel[3] = BigAmount(400);
    inv().SetInt(CombatKeys::Dmg, 3);
    inv().SetInt(SaveKey{"Flash"}, 1);
    SetTapDamage(99999); // not the base of a burst
    Target();
    auto* burst = AddSpell<SkillBurst>([](SkillBurst& b) {
        b.name = "Flash";
        b.damageMult = {0, 150};
    });
    EXPECT_EQ(burst->damage, BigAmount(600));
    burst->GiveDamage();
    burst->GiveDamage();
    ASSERT_EQ(hits_.size(), 2u);
    EXPECT_EQ(hits_[1].amount, BigAmount(600));
    // The reference is taken before the object goes, because it empties on destruction while the
    // raw `burst` pointer would dangle.
    const eng::Ref<eng::GameObject> obj = burst->gameObject();
    burst->Destroy();
    Frame();
    EXPECT_FALSE(obj);
}

TEST_F(SpellTest, DemonicCallBurnsItsEnemySixteenTimesThenPutsItsFireOutAndGoes) {
    inv().SetInt(CombatKeys::DemonicCall, 2);
    Enemy* e = Target();
    eng::GameObject* obj = eng::GameObject::Create("DemonicCall");
    const eng::Ref<eng::ParticleSystem> fire = Fire(obj);
    const double start = eng::Time::time();
    obj->AddComponentWith<SkillPassiveUltimate>([this](SkillPassiveUltimate& u) {
        u.damage = {0, 10, 20};
        u.damageText = Numbers();
    });
    const eng::Ref<eng::GameObject> ref(obj);
    // The sixteenth hit falls at 1.25 + 0.25 * 15 = 5.0 s. Stopping 0.05 s later leaves embers,
    // which live 0.8 s, still in flight for the checks below.
    RunFor(1.25 + 0.25 * 15 + 0.05);
    ASSERT_EQ(hits_.size(), 16u);
    EXPECT_NEAR(hits_.front().at - start, 1.25, 0.04);
    EXPECT_NEAR(hits_.back().at - start, 5.0, 0.04);
    EXPECT_EQ(hits_.front().amount, BigAmount(200));
    // Put out: no new embers, the fire's picture gone, the embers in flight still burning out.
    EXPECT_FALSE(fire->isEmitting());
    EXPECT_GT(fire->particleCount(), 0u);
    EXPECT_FALSE(fire->GetComponent<eng::Image>()->enabled());
    // Long enough for the last embers to burn out and the call to remove itself, and for a
    // seventeenth hit to show if there were one.
    RunFor(2.0);
    EXPECT_FALSE(ref) << "the spent call removes itself";
    EXPECT_EQ(hits_.size(), 16u);
    (void)e;
}

TEST_F(SpellTest, DemonicCallEndsWhenItsEnemyGoes) {
    inv().SetInt(CombatKeys::DemonicCall, 1);
    Enemy* e = Target();
    eng::GameObject* obj = eng::GameObject::Create("DemonicCall");
    const eng::Ref<eng::ParticleSystem> fire = Fire(obj);
    obj->AddComponentWith<SkillPassiveUltimate>([this](SkillPassiveUltimate& u) {
        u.damage = {0, 10};
        u.damageText = Numbers();
    });
    // Four hits land, at 1.25, 1.5, 1.75 and 2.0 s; the enemy goes before the fifth is due at 2.25
    // s.
    RunFor(1.25 + 0.25 * 3 + 0.05);
    eng::GameObject::Destroy(e->gameObject());
    std::vector<Landed> next;
    Target(&next);
    RunFor(6.0);
    EXPECT_EQ(hits_.size(), 4u);
    EXPECT_TRUE(next.empty());
    // The call may have taken its fire with it by now, so the reference is tested before it is
    // used.
    EXPECT_FALSE(fire && fire->isEmitting());
}

TEST_F(SpellTest, DemonicCallRemovedMidBurnStopsItsEmbers) {
    inv().SetInt(CombatKeys::DemonicCall, 1);
    Target();
    eng::GameObject* obj = eng::GameObject::Create("DemonicCall");
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    const eng::Ref<eng::ParticleSystem> fire = Fire(holder);
    // The fire must be under the call before the component is added, so that the call finds it as
    // its first child.
    fire->gameObject()->SetParent(obj);
    obj->AddComponentWith<SkillPassiveUltimate>([this](SkillPassiveUltimate& u) {
        u.damage = {0, 10};
        u.damageText = Numbers();
    });
    // The burn lasts until 5.0 s, so the routine is still under way when its object is destroyed.
    RunFor(2.0);
    ASSERT_TRUE(fire->isEmitting());
    // The burning routine dies with its component; the fire, moved away, keeps no emission.
    fire->gameObject()->SetParent(nullptr);
    // With the fire outside the call, it survives this and can be inspected. Its emission has to
    // be stopped by the ending routine, not by a child being destroyed along with its parent.
    eng::GameObject::Destroy(obj);
    Frame();
    EXPECT_FALSE(fire->isEmitting());
}

TEST_F(SpellTest, AVolleyStopsItsEffectsParticlesWhenItEndsHoweverItEnds) {
    // Declared ahead of the spells because their prefabs write into these lists at each cast.
    std::vector<eng::Ref<eng::ParticleSystem>> stars, cloud;
    inv().SetInt(MagicKeys::Skill5, 1);
    inv().SetInt(MagicKeys::PoisonSplash, 1);
    auto* fall = AddSpell<StarFall>([&](StarFall& s) {
        s.damageMult = {0, 100};
        s.effect = Sparks(stars);
    });
    auto* poison = AddSpell<SkillPoisonSplash>([&](SkillPoisonSplash& s) {
        s.stat = {0, 100};
        s.poisonPart = Sparks(cloud);
    });
    Enemy* a = Target();
    ASSERT_TRUE(fall->StartRain());
    ASSERT_TRUE(poison->StartPoison());
    // One copy is made per cast, not one per hit; the checks also guard the [0] lookups below.
    ASSERT_EQ(stars.size(), 1u);
    ASSERT_EQ(cloud.size(), 1u);
    RunFor(2.05);
    EXPECT_TRUE(cloud[0]->isEmitting());
    // The poison ends at its next step, finding its enemy gone; the stars go on.
    eng::GameObject::Destroy(a->gameObject());
    // This reaches 3.05 s, past the step at 3 s where both spells find no enemy: the poison gives
    // up there, while the stars merely lose that hit.
    RunFor(1.0);
    EXPECT_FALSE(cloud[0]->isEmitting());
    EXPECT_TRUE(stars[0]->isEmitting());
    Target();
    RunFor(16.0);
    EXPECT_TRUE(stars[0]->isEmitting()) << "19 s: the last star is still to fall";
    // The last star falls at 1 + 19 = 20 s and the clock now reads 20.15 s, so sparks with a life
    // of 0.5 s are still in the air.
    RunFor(1.1);
    EXPECT_FALSE(stars[0]->isEmitting());
    EXPECT_GT(stars[0]->particleCount(), 0u) << "the stars in flight fall on";
}

} // namespace
