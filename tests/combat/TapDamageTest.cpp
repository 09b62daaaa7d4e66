/*
 * Checks what a tap is worth, from the damage formula and critical roll to the tap tick, the
 * phantom repeat and the numbers on screen. Levels are stored first, then an EnemyManager starts
 * for one frame; GiveDamage() deals a hit directly, while AntiClicker() only registers a tap for a
 * later tick. A recording target collects the dealt amounts, and the spawned DamageText objects
 * hold the displayed text. Scripted rolls must follow the order in which they are drawn: the
 * critical roll, then the phantom roll when Beyond is learned.
 */
#include "CombatFixture.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/DamageText.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

#include <cmath>

namespace {

// A target that records every hit it takes.
struct Target {
    // Points at the component in the scene; it is not owned here and stays null until
    // AddRecordingTarget() has run.
    Enemy* record = nullptr;
    std::vector<BigAmount> hits;
};

// Holds a single target as a member, so the reference and the callback that point to it stay valid
// for the whole test.
class TapDamage : public CombatTest {
  protected:
    // Runs before the test body, so a manager created there already finds the table filled.
    void SetUp() override { FillTable(row); }

    // Puts an enemy in the scene without handing it to the manager, and hooks wasDamaged to note
    // each amount. A second call would replace the record pointer while both enemies went on
    // filling the same hits list.
    Target& AddRecordingTarget() {
        eng::GameObject* obj = eng::GameObject::Create("Target");
        obj->tag = "Enemy";
        target.record = obj->AddComponent<Enemy>();
        target.record->wasDamaged = [this](const BigAmount& dmg) { target.hits.push_back(dmg); };
        return target;
    }

    // The controller after its first frame, with numbers spawned as DamageText objects.
    EnemyManager* Controller() {
        // The prefabs are set in the configuration callback, so they are in place before the
        // manager's first frame. Normal and critical numbers are separate prefabs, but both carry
        // a DamageText that NumberTexts() can find.
        EnemyManager* em = AddEnemyManager([](EnemyManager& m) {
            m.damageText = eng::Prefab{"Number", [](eng::GameObject* parent) {
                                           auto* o = eng::GameObject::Create("Number", parent);
                                           o->AddComponent<DamageText>();
                                           return o;
                                       }};
            m.damageCritText = eng::Prefab{"CritNumber", [](eng::GameObject* parent) {
                                               auto* o = eng::GameObject::Create("CritNumber", parent);
                                               o->AddComponent<DamageText>();
                                               return o;
                                           }};
        });
        Frame();
        return em;
    }

    // Reads the texts from the objects now in the scene, in the order the search returns them.
    // Tests with two numbers expect the older one first.
    std::vector<std::string> NumberTexts() {
        std::vector<std::string> out;
        for (auto* dt : eng::FindObjectsOfType<DamageText>())
            out.push_back(dt->text);
        return out;
    }

    TableRow row;
    Target target;
};

// Stored levels and buffs for one formula check, with the expected amounts as text because they
// are compared through ToString().
struct DamageCase {
    const char* what;
    int tableDamage;
    const char* armor;
    int rebithOne, sun, angel, dmgBuff, deathBuff, critArmor, rebithFour;
    const char* damage;
    const char* critical;
};

// Builds on CombatTest and not on TapDamage because each case needs its own table damage, filled
// in inside the test body.
class DamageFormula : public CombatTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageFormula, ScalesTheTableValueAndAppliesThePenaltyLast) {
    const DamageCase& c = GetParam();
    TableRow row;
    row.damage = c.tableDamage;
    FillTable(row);
    inv().SetString(CombatKeys::DmgArmor, c.armor);
    inv().SetInt(CombatKeys::RebithOne, c.rebithOne);
    inv().SetInt(CombatKeys::Spell1, c.sun);
    inv().SetInt(CombatKeys::Spell6, c.angel);
    inv().SetInt(CombatKeys::CritMultArmor, c.critArmor);
    inv().SetInt(CombatKeys::RebithFour, c.rebithFour);
    EnemyManager* em = AddEnemyManager();
    Frame();
    // These two buffs are fields set after start-up, not stored levels, so UpdateDamage() has to
    // run again before the results are read.
    em->dmgBuff = c.dmgBuff;
    em->deathBuff = c.deathBuff;
    em->UpdateDamage();
    EXPECT_EQ(em->damage.ToString(), c.damage) << c.what;
    EXPECT_EQ(em->criticalDamage.ToString(), c.critical) << c.what;
}

// The 199 case fixes the order of truncation. The penalty is 199 / 100 * 50 = 50, which leaves
// 149; multiplying first would take 99. The critical value is built on the reduced damage: 149 +
// 149 * 50 / 100 = 149 + 74 = 223. In the armour case the percentages apply to the table's 1000
// and not to the 500 from armour, and the critical bonus is 50 + 10 + 5 = 65 %.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageFormula,
    ::testing::Values(
        // 1000 + 500 + 100; critical +50 % of the table's critical multiplier
        DamageCase{"rebirth and sun", 1000, "0", 50, 2, 0, 0, 0, 0, 0, "1600", "2400"},
        // 1600 - 16 * 20: the penalty divides first
        DamageCase{"death penalty", 1000, "0", 50, 2, 0, 0, 20, 0, 0, "1280", "1920"},
        DamageCase{"penalty truncates before multiplying", 199, "0", 0, 0, 0, 0, 50, 0, 0, "149", "223"},
        // 500 + 1000 + 150 (angel) + 100 (buff); critical 1750 + 65 % = 2887, angel again: + 433
        DamageCase{"armour, angel, buff and critical bonuses", 1000, "500", 0, 0, 4, 10, 0, 10, 5, "1750",
                   "3320"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TapDamage, CriticalChanceWithPotionAndAngel) {
    // accur 10 (table) + potion 15 = 25, angel 4 adds 25 * 15 / 100 = 3: rolls 0..27 are critical.
    inv().SetInt(CombatKeys::Spell6, 4);
    AddRecordingTarget();
    EnemyManager* em = Controller();
    // The potion is set after start-up, and CriticalChance() takes it into account without an
    // UpdateDamage() call.
    em->potionCrit = 15;
    ASSERT_EQ(em->CriticalChance(), 28);

    struct Roll {
        int r;
        bool critical;
    };
    // 27 and 28 lie on either side of the limit, and 0 and 100 are the ends of the roll range.
    // With no Beyond level stored, one scripted number per hit is enough.
    for (Roll roll : {Roll{0, true}, Roll{27, true}, Roll{28, false}, Roll{100, false}}) {
        target.hits.clear();
        rng_.ScriptInts({roll.r});
        em->GiveDamage();
        ASSERT_EQ(target.hits.size(), 1u);
        EXPECT_EQ(target.hits[0], roll.critical ? em->criticalDamage : em->damage) << "roll " << roll.r;
    }
}

TEST_F(TapDamage, ChanceOutsideTheRollRange) {
    AddRecordingTarget();
    EnemyManager* em = Controller();

    // No potion or angel is active here, so accur alone is the chance.
    em->accur = 101; // every roll of 0..100 is below it
    rng_.ScriptInts({100});
    em->GiveDamage();
    em->accur = 0; // no roll is below 0
    rng_.ScriptInts({0});
    em->GiveDamage();

    ASSERT_EQ(target.hits.size(), 2u);
    EXPECT_EQ(target.hits[0], em->criticalDamage);
    EXPECT_EQ(target.hits[1], em->damage);
}

// The bonuses are 20 %, 30 % and 10 % of the normal 1000, added as 600 to either kind of hit.
// Scaling the critical hit itself would give 2400 instead of 2100.
TEST_F(TapDamage, SituationalBonusesComeFromTheNormalDamage) {
    inv().SetInt(CombatKeys::Necromancy, 2); // +20 %
    inv().SetInt(CombatKeys::Weakness, 4);   // +30 % below half health
    AddRecordingTarget();
    EnemyManager* em = Controller();
    ASSERT_EQ(em->damage, BigAmount(1000));
    ASSERT_EQ(em->criticalDamage, BigAmount(1500));
    // The stored level alone gives no bonus; this call switches the effect on.
    em->Necromancy();
    em->potionDmg = 10;
    // The flag is set by hand, as the target has no health that the test brings down.
    target.record->halfHp = true;

    rng_.ScriptInts({0, 99}); // a critical hit, then a normal one
    em->GiveDamage();
    em->GiveDamage();
    ASSERT_EQ(target.hits.size(), 2u);
    EXPECT_EQ(target.hits[0], BigAmount(1500 + 200 + 300 + 100));
    EXPECT_EQ(target.hits[1], BigAmount(1000 + 200 + 300 + 100));
    EXPECT_EQ(NumberTexts(), (std::vector<std::string>{"2,10K", "1,60K"}));
}

// Ten taps within one tick are merged, not queued: the further half second shows that none of them
// is paid out later.
TEST_F(TapDamage, TenTapsInOneTickDealOneHit) {
    AddRecordingTarget();
    EnemyManager* em = Controller();
    for (int i = 0; i < 10; ++i)
        em->AntiClicker();
    RunFor(0.06);
    EXPECT_EQ(target.hits.size(), 1u);
    RunFor(0.5); // no taps, no hits
    EXPECT_EQ(target.hits.size(), 1u);
}

TEST_F(TapDamage, TickRunsOnRealTimeAtMostTwentyHitsASecond) {
    AddRecordingTarget();
    EnemyManager* em = Controller();
    eng::Time::SetTimeScale(0.0f);              // a paused game clock must not stop the tick
    // 120 frames at 60 a second make two seconds, so the ceiling is 2 * 20 = 40 hits. The lower
    // bound of 38 leaves room for ticks lost at the edges.
    for (int frame = 0; frame < 120; ++frame) { // two seconds, a tap every frame
        em->AntiClicker();
        Frame();
    }
    EXPECT_GE(target.hits.size(), 38u);
    EXPECT_LE(target.hits.size(), 40u);
}

TEST_F(TapDamage, TapsWithoutAnEnemyAreDropped) {
    EnemyManager* em = Controller();
    for (int i = 0; i < 3; ++i)
        em->AntiClicker();
    RunFor(0.06);
    // The tick clears the counter even with nothing to hit, so old taps do not wait for the next
    // enemy.
    EXPECT_EQ(em->countTaps, 0);
    EXPECT_TRUE(NumberTexts().empty());
}

TEST_F(TapDamage, PhantomRepeatHappensOnceAtMost) {
    inv().SetInt(CombatKeys::Beyond, 4); // s <= 30 repeats
    AddRecordingTarget();
    EnemyManager* em = Controller();

    // Hit, s = 30 repeats; the repeat draws s = 0 but never repeats itself.
    rng_.ScriptInts({99, 30, 99, 0});
    em->GiveDamage();
    EXPECT_EQ(target.hits.size(), 2u);
    EXPECT_EQ(NumberTexts().size(), 2u);
    // The flag must be down again after the repeat, or it would carry over into the next hit.
    EXPECT_FALSE(em->reload);

    // s = 31 does not repeat.
    rng_.ScriptInts({99, 31});
    em->GiveDamage();
    EXPECT_EQ(target.hits.size(), 3u);
    // An empty queue shows that the last hit drew its phantom roll as well as its critical roll.
    EXPECT_EQ(rng_.ScriptedIntsLeft(), 0u);
}

TEST_F(TapDamage, UntouchableEnemyShowsMissAndLosesNothing) {
    AddRecordingTarget();
    EnemyManager* em = Controller();
    // With this flag set, the hit is answered by the text "miss" in place of an amount, and
    // wasDamaged is not called.
    target.record->stopScr = true;
    rng_.ScriptInts({99});
    em->GiveDamage();
    EXPECT_TRUE(target.hits.empty());
    EXPECT_EQ(NumberTexts(), std::vector<std::string>{"miss"});
}

TEST_F(TapDamage, NecromancyEndsTenSecondsAfterTheFirstEpicKill) {
    inv().SetInt(CombatKeys::Necromancy, 1);
    EnemyManager* em = Controller();
    em->Necromancy();
    RunFor(6.0);
    em->Necromancy(); // does not postpone the first end
    // 10.1 seconds after the first call but only 4.1 after the second, so a restarted timer would
    // still have necro set here.
    RunFor(4.1);
    EXPECT_FALSE(em->necro);
}

// A damaged or hand-edited record may hold levels past the ends of the balance lists and the spell
// tables: they count as 0 instead of reading past the end.
TEST_F(TapDamage, LevelsPastTheirTablesCountAsZero) {
    inv().SetInt(CombatKeys::Dmg, 5000);      // the damage list has 1002 rows
    inv().SetInt(CombatKeys::CritChance, 40); // the critical lists have 30
    inv().SetInt(CombatKeys::CritMult, 40);
    inv().SetString(CombatKeys::DmgArmor, "7");
    // Each level lies past the end of its table, so the hit below passes through several lookups
    // that must give 0.
    for (const char* spell : {"Spell1", "Spell6", "Weakness", "Necromancy", "Beyond"})
        inv().SetInt(SaveKey{spell}, 9); // the spell tables have 5 levels
    AddRecordingTarget();
    EnemyManager* em = Controller();
    EXPECT_EQ(em->damage, BigAmount(7)); // the armour alone
    EXPECT_EQ(em->criticalDamage, BigAmount(7));
    EXPECT_EQ(em->CriticalChance(), 0);

    // The effect and the half-health flag are both active, so their bonuses would show in the hit
    // if the levels were not read as 0.
    em->Necromancy();
    target.record->halfHp = true;
    rng_.ScriptInts({0, 1}); // not critical; s = 1 is above a phantom chance of 0
    em->GiveDamage();
    EXPECT_EQ(target.hits, std::vector<BigAmount>{BigAmount(7)});
}

} // namespace

namespace {

// Quick taps on a tall enemy whose text anchor sits right under the notice band.
TEST_F(TapDamage, NumbersSpreadAroundTheAnchorAndKeepOutOfTheNoticeBand) {
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* band = eng::GameObject::Create("NoticeBand", canvas);
    auto* bandRect = band->AddComponent<eng::RectTransform>();
    bandRect->Place({0.0f, 0.0f}, {1080.0f, 120.0f}, {0.0f, 300.0f});
    // Sets the manager up directly, because the canvas and the band to keep clear of must be known
    // before its first frame.
    EnemyManager* em = AddEnemyManager([&](EnemyManager& m) {
        m.canvas = canvas;
        m.damageText = eng::Prefab{"Number", [](eng::GameObject* parent) {
                                       auto* o = eng::GameObject::Create("Number", parent);
                                       o->AddComponent<eng::RectTransform>()->sizeDelta = {300.0f, 100.0f};
                                       o->AddComponent<DamageText>();
                                       return o;
                                   }};
        // The rolls are not scripted in this test, so a hit may be critical; sharing the prefab
        // gives both kinds the same 300 by 100 box. The copy has to follow the assignment above.
        m.damageCritText = m.damageText;
        m.numberSpread.keepBelow = bandRect;
    });
    Enemy* enemy = AddRecordingTarget().record;
    enemy->gameObject()->SetParent(canvas);
    // A 100-high box centred at y = 380 would begin at 330, inside the band, so the placement has
    // to move it down.
    enemy->gameObject()->AddComponent<eng::RectTransform>()->SetWorldPosition({540.0f, 380.0f});
    Frame();

    std::vector<eng::Vec2> centres;
    for (int i = 0; i < 8; ++i) {
        // No frame runs inside the loop, so earlier numbers are still there and the count grows by
        // one per hit.
        em->GiveDamage();
        const std::vector<DamageText*> numbers = eng::FindObjectsOfType<DamageText>();
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(i + 1));
        const eng::UiRect box = numbers.back()->GetComponent<eng::RectTransform>()->WorldRect();
        // The band ends at 300 + 120 = 420; the 0.01 allows for float rounding.
        EXPECT_GE(box.y, 420.0f - 0.01f) << "number " << i << " reaches into the band";
        EXPECT_LE(std::abs(box.x + box.w / 2 - 540.0f), em->numberSpread.halfSize.x + 0.01f);
        centres.push_back({box.x + box.w / 2, box.y + box.h / 2});
    }
    // No two of a quick run share a spot: each lands at least a third of the patch away from the others.
    for (std::size_t a = 0; a < centres.size(); ++a)
        for (std::size_t b = a + 1; b < centres.size(); ++b) {
            const float dx = centres[a].x - centres[b].x, dy = centres[a].y - centres[b].y;
            EXPECT_GT(std::sqrt(dx * dx + dy * dy), 40.0f) << a << " and " << b;
        }
}

} // namespace
