/*
 * Checks the upgrade screen against a real battle scene: buying track levels with points, the
 * texts, the reset behind an ad, buttons that repeat while held, and the "+" buttons with their
 * hints. Tests first write a save, then call Started, which builds an UpgradeManager that reads
 * it; from there on the manager writes the store and passes new values to the player and the enemy
 * manager. The expected numbers rest on the simple tables the fixture fills in.
 */
#include "../combat/CombatScene.hpp"

#include "combat/CheckForRest.hpp"
#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TestInput.hpp"
#include "progression/ResetConfirm.hpp"
#include "progression/SkillPointShow.hpp"
#include "progression/UpStatsOnPointDown.hpp"
#include "progression/UpgradeButtonState.hpp"
#include "progression/UpgradeManager.hpp"
#include "tests/combat/SoundLog.hpp"
#include "tests/core/FakeAdGateway.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Used by the member initialisers of the fixture, which need an engine already running.
// CombatScene is a base class and so is ready before them.
eng::Text* NewText(const char* name) {
    return eng::GameObject::Create(name)->AddComponent<eng::Text>();
}

// Sets up a player, an enemy manager and easy tables, but no UpgradeManager: each test stores its
// own save first and then builds one with Started.
class UpgradeTest : public ::testing::Test, public CombatScene {
  protected:
    UpgradeTest() {
        // A static flag that outlives a test, so it is cleared on the way in and again on the way
        // out.
        CheckForRest::rest = false;
        TableRow row;
        FillTable(row);
        // Damage at level n is 1000 + n and health is 50 + n, so expected values can be worked out
        // in the head. The loops run after FillTable so that these figures stand.
        for (int i = 0; i < 1002; ++i) {
            gm().damageForLevel[static_cast<std::size_t>(i)] = BigAmount(1000 + i);
            gm().hpForLevel[static_cast<std::size_t>(i)] = BigAmount(50 + i);
        }
        // The critical tracks have 30 levels, 0 to 29, which is why 29 is their maximum in the
        // cases below.
        for (int i = 0; i < 30; ++i) {
            gm().critChanceForLevel[static_cast<std::size_t>(i)] = i;
            gm().critMultForLevel[static_cast<std::size_t>(i)] = 100 + 10 * i;
        }
        player = AddPlayer();
        em = AddEnemyManager();
    }
    ~UpgradeTest() override { CheckForRest::rest = false; }

    // Call it after the save is written, since the frame at the end lets the manager start and
    // read it. Each call builds a new manager and points um at it; a test that calls it twice has
    // to destroy the first.
    UpgradeManager* Started() {
        um = eng::GameObject::Create("Upgrades")->AddComponentWith<UpgradeManager>([this](UpgradeManager& u) {
            u.damage1Text = dmgNow;
            u.damage2Text = dmgNext;
            u.damageLevelText = dmgLevel;
            u.critChance2Text = critNext;
            u.pointScore = pointScore;
            u.textReset = textReset;
        });
        Frame();
        return um;
    }
    // A count, not a yes or no, so that a test can compare before and after and see that a tap
    // made exactly one sound.
    int Plays(const char* clip) {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), clip));
    }
    SoundLog sounds;

    Player* player = nullptr;
    EnemyManager* em = nullptr;
    UpgradeManager* um = nullptr;
    eng::Text* dmgNow = NewText("DmgNow");
    eng::Text* dmgNext = NewText("DmgNext");
    eng::Text* dmgLevel = NewText("DmgLevel");
    eng::Text* critNext = NewText("CritNext");
    eng::Text* pointScore = NewText("Points");
    eng::Text* textReset = NewText("Reset");
    FakeAdGateway gateway;
};

TEST_F(UpgradeTest, CostsLevelCapsAndMaxima) {
    // Most cases come in pairs on either side of a limit: 17 and 18 points, 14 and 15 points, a
    // track at the player's level and one below it. A refusal must leave the track and the points
    // as they were.
    struct Case {
        const char* what;
        const char* levelKey;
        int trackLevel, playerLevel, points;
        void (UpgradeManager::*op)();
        bool ok;
        int pointsLeft;
    } cases[] = {
        {"17 points buy no critical chance", "CritChance", 0, 10, 17, &UpgradeManager::IncreaseCritChance,
         false, 17},
        {"18 points buy one", "CritChance", 0, 10, 18, &UpgradeManager::IncreaseCritChance, true, 0},
        {"14 points buy no multiplier", "CritMult", 0, 10, 14, &UpgradeManager::IncreaseCritMult, false, 14},
        {"15 points buy one", "CritMult", 0, 10, 15, &UpgradeManager::IncreaseCritMult, true, 0},
        {"track at the player's level", "Dmg", 5, 5, 100, &UpgradeManager::IncreaseDamage, false, 100},
        {"track reaches the player's level", "Dmg", 4, 5, 100, &UpgradeManager::IncreaseDamage, true, 99},
        {"health costs one", "Hp", 0, 1, 1, &UpgradeManager::IncreaseHp, true, 0},
        {"critical track at 29", "CritChance", 29, 1000, 100, &UpgradeManager::IncreaseCritChance, false,
         100},
        {"damage at 1000", "Dmg", 1000, 1000, 100, &UpgradeManager::IncreaseDamage, false, 100},
    };
    for (const auto& c : cases) {
        // Tracks raised by an earlier case are cleared, so the one under test is the only one
        // above zero.
        for (const char* key : {"Dmg", "Hp", "CritChance", "CritMult"})
            inv().SetInt(SaveKey{key}, 0);
        inv().SetInt(SaveKey{c.levelKey}, c.trackLevel);
        inv().SetInt(CoreKeys::Level, c.playerLevel);
        inv().SetInt(CombatKeys::UpgradePoints, c.points);
        UpgradeManager* u = Started();
        // The log runs on through the cases, so the counts are taken before the tap and only the
        // difference is checked.
        const int ups = Plays("Up"), clicks = Plays("Click");
        (u->*c.op)();
        EXPECT_EQ(inv().GetInt(SaveKey{c.levelKey}, -1), c.trackLevel + (c.ok ? 1 : 0)) << c.what;
        EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, -1), c.pointsLeft) << c.what;
        EXPECT_EQ(Plays("Up") - ups, c.ok ? 1 : 0) << c.what;
        EXPECT_EQ(Plays("Click") - clicks, c.ok ? 0 : 1) << c.what;
        eng::GameObject::Destroy(u->gameObject());
        Frame();
    }
}

TEST_F(UpgradeTest, TextsShowValuesAndMax) {
    inv().SetInt(CombatKeys::Dmg, 1000);
    inv().SetInt(CombatKeys::CritChance, 29);
    inv().SetInt(CombatKeys::UpgradePoints, 4);
    Started();
    // Level 1000 of the damage table is 1000 + 1000 = 2000. There is no next level to show, hence
    // "max" beside it.
    EXPECT_EQ(dmgNow->text, MoneySystem::ValueToUI("2000"));
    EXPECT_EQ(dmgNext->text, "max");
    EXPECT_EQ(dmgLevel->text, "1000");
    EXPECT_EQ(critNext->text, "max");
    EXPECT_EQ(pointScore->text, "+4");

    inv().SetInt(CombatKeys::Dmg, 3);
    inv().SetInt(CombatKeys::CritChance, 2);
    // The save was changed behind the manager's back, so it is replaced by a new one that reads
    // the store again.
    eng::GameObject::Destroy(um->gameObject());
    Frame();
    Started();
    EXPECT_EQ(dmgNext->text, "1,00K"); // 1004
    // Critical chance at level n is n percent in this table, so level 2 shows 3% as the next
    // value.
    EXPECT_EQ(critNext->text, "3%");
}

TEST_F(UpgradeTest, UpgradesReachTheConsumers) {
    inv().SetInt(CoreKeys::Level, 10);
    inv().SetInt(CombatKeys::UpgradePoints, 10);
    Started();
    // The old values are copied before the purchases. The checks then show that an upgrade takes
    // effect in the running battle, not just in the store.
    const BigAmount damage = em->damage, maxHp = player->maxHp;
    um->IncreaseDamage();
    EXPECT_GT(em->damage, damage);
    um->IncreaseHp();
    EXPECT_EQ(player->maxHp, maxHp + 1); // health value list grows by one per level here
}

TEST_F(UpgradeTest, ResetReturnsThePointsCountedAtStartAndLevelUp) {
    inv().SetInt(CombatKeys::Dmg, 10);
    inv().SetInt(CombatKeys::Hp, 4);
    inv().SetInt(CombatKeys::CritChance, 2);
    inv().SetInt(CombatKeys::CritMult, 3);
    inv().SetInt(CombatKeys::UpgradePoints, 7);
    inv().SetInt(CoreKeys::Level, 100);
    Started();
    EXPECT_EQ(textReset->text, "+105"); // 7 + 10 + 4 + 2*18 + 3*16

    // The manager keeps its own count beside the stored one, so the test sets both; with just one
    // changed they would disagree.
    inv().SetInt(CombatKeys::UpgradePoints, 15);
    um->points = 15;
    um->IncreaseCritMult(); // costs 15, but the reset value stays until the next level-up
    EXPECT_EQ(textReset->text, "+105");
    um->IncreasePoints(); // +3 and a recount: 3 + 10 + 4 + 36 + 4*16
    EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, -1), 3);
    EXPECT_EQ(textReset->text, "+117");

    // The points and tracks change through the gateway's answer. The fake answers within the call,
    // so the results can be checked on the next line.
    um->AddReset(); // granted at once by the gateway
    EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, -1), 117);
    EXPECT_EQ(pointScore->text, "+117");
    for (const char* key : {"Dmg", "Hp", "CritChance", "CritMult"})
        EXPECT_EQ(inv().GetInt(SaveKey{key}, -1), 0) << key;
    EXPECT_EQ(dmgLevel->text, "0");
}

TEST_F(UpgradeTest, ResetAddsARestOnlyWhenNoneIsUnderWay) {
    CheckForRest* rest = eng::GameObject::Create("Rest")->AddComponent<CheckForRest>();
    // The rest is attached after the manager has started, so it is needed only when a reset
    // happens, not at start.
    Started()->rest = rest;
    um->AddReset();
    EXPECT_EQ(gateway.requests, 1);
    EXPECT_TRUE(CheckForRest::rest) << "the reset also started a rest";
    // The flag stays true from the first reset, so this one meets a rest under way. It still asks
    // for its own ad, which takes the count to 2.
    um->AddReset();
    EXPECT_EQ(gateway.requests, 2);
    EXPECT_TRUE(CheckForRest::rest) << "a rest is running: the reset leaves it";
}

TEST_F(UpgradeTest, LevelUpPointsBeforeTheFirstFrameKeepTheStoredPoints) {
    inv().SetInt(CombatKeys::UpgradePoints, 9);
    // Built without a frame, so the manager has not started when the points arrive. Adding 3 to an
    // unread count of 0 would store 3 and lose the player's 9.
    UpgradeManager* u = eng::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
    u->IncreasePoints();
    EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, -1), 12);
}

TEST_F(UpgradeTest, HoldingRepeatsOnRealTimeAlsoWhileFrozen) {
    // The event system keeps static state, so whatever an earlier test left pressed is dropped
    // first.
    eng::EventSystem::Reset();
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    // The press here goes through the interface's own input path, so the button gets a canvas, a
    // rectangle and an image to be hit on.
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* button = eng::GameObject::Create("UpButton", canvas);
    button->AddComponent<eng::RectTransform>()->Place({0, 0}, {200, 100}, {100, 100});
    button->AddComponent<eng::Image>("button");
    int count = 0;
    button->AddComponentWith<UpStatsOnPointDown>(
        [&](UpStatsOnPointDown& u) { u.upgrade.Assign([&] { ++count; }); });
    Frame();
    // The second pass freezes game time. Repeats timed by it would stop at a scale of 0, but a
    // player must be able to spend points on a halted screen.
    for (float scale : {1.0f, 0.0f}) {
        count = 0;
        eng::Time::SetTimeScale(scale);
        eng::TestInput::Press(button);
        Frame(0.01);
        EXPECT_EQ(count, 0) << "a press alone does nothing";
        // With the frame above this makes one second of holding, and 10 or 11 repeats mean about
        // one every 0.1 seconds. The extra one allows for rounding of the 0.01 steps.
        eng::TestInput::Hold(button, he_.engine(), 0.99, 0.01);
        EXPECT_GE(count, 10) << scale;
        EXPECT_LE(count, 11) << scale;
        const int atRelease = count;
        // Half a second more would bring about five further repeats if the hold went on after its
        // end.
        he_.RunFor(0.5, 0.01);
        EXPECT_EQ(count, atRelease) << "released: no more repeats";
    }
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(UpgradeTest, SpellPointsStartFromTheStoredValue) {
    inv().SetInt(CoreKeys::SkillPoint, 3);
    eng::GameObject* obj = eng::GameObject::Create("Skill");
    eng::Text* text = obj->AddComponent<eng::Text>();
    SkillPointShow* show = obj->AddComponent<SkillPointShow>();
    Frame();
    EXPECT_EQ(text->text, "3");
    inv().SetInt(CoreKeys::SkillPoint, 1000); // a cave paid straight into the store
    // The sum starts from the stored 1000, giving 1002 and the text "1,00K". Adding to the 3 read
    // at the start would show 5.
    show->IncreasePoints(2);
    EXPECT_EQ(text->text, "1,00K");
    inv().SetInt(CoreKeys::SkillPoint, 3);
    // The balance may go below zero: 3 - 5 is stored and shown as -2, not cut off at 0.
    show->DecreasePoints(5);
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), -2);
    EXPECT_EQ(text->text, "-2");
}

// A second press before the release (another finger) restarts the hold instead of adding a second
// repeat that the single release would leave running.
TEST_F(UpgradeTest, ASecondPressDoesNotDoubleTheRepeats) {
    // The handlers are called directly, so this button needs no canvas, rectangle or image.
    eng::GameObject* button = eng::GameObject::Create("UpButton");
    int count = 0;
    UpStatsOnPointDown* hold = button->AddComponentWith<UpStatsOnPointDown>(
        [&](UpStatsOnPointDown& u) { u.upgrade.Assign([&] { ++count; }); });
    Frame();
    eng::PointerEventData finger;
    hold->OnPointerDown(finger);
    hold->OnPointerDown(finger); // the second finger
    he_.RunFor(0.99, 0.01);
    // Two repeats running side by side would give about 20 in this second, well outside the
    // bounds.
    EXPECT_GE(count, 10);
    EXPECT_LE(count, 11);
    hold->OnPointerUp(finger);
    const int atRelease = count;
    he_.RunFor(0.5, 0.01);
    EXPECT_EQ(count, atRelease) << "one release ends the hold";
}

} // namespace

namespace {

// Adds a "+" button to the upgrade scene, with captions taken from the game's own strings file, so
// the hints are tested as players read them.
class UpgradeButtonTest : public UpgradeTest {
  protected:
    // Call it after Started, because the button keeps the um of that moment. The parts are made
    // anew on each call, and the members point at the latest set.
    UpgradeButtonState* Plus(UpgradeManager::Track track, const char* costKey, int language) {
        eng::GameObject* obj = eng::GameObject::Create("Up");
        face = obj->AddComponent<eng::Image>();
        sign = NewText("Plus");
        lock = eng::GameObject::Create("Lock");
        hint = NewText("Hint");
        return obj->AddComponentWith<UpgradeButtonState>([&](UpgradeButtonState& b) {
            b.up = um;
            b.track = track;
            b.face = face;
            b.sign = sign;
            b.lockIcon = lock;
            b.hint = hint;
            b.costText = strings.Get(costKey, language);
            b.tooDearText = strings.Get("upgrade_too_dear", language);
            b.cappedText = strings.Get("upgrade_capped", language);
            b.maxText = strings.Get("upgrade_at_max", language);
        });
    }
    // The captions as the scene gives them: the battle screen's strings.
    struct Captions {
        // Read from the asset folder when the fixture is built. A missing or broken file makes the
        // parser throw, so the test fails before it compares anything.
        nlohmann::json table = nlohmann::json::parse(
            std::ifstream(std::filesystem::path(TAPFORGE_ASSET_DIR) / "strings" / "battle.json"));
        // The language is an index into the key's list: the tests use 0 for Russian and 1 for
        // English. A missing key or language throws instead of giving an empty caption.
        std::string Get(const std::string& key, int language) const {
            return table.at(key).at(static_cast<std::size_t>(language)).get<std::string>();
        }
    } const strings;
    eng::Image* face = nullptr;
    eng::Text* sign = nullptr;
    eng::Text* hint = nullptr;
    eng::GameObject* lock = nullptr;
};

using Track = UpgradeManager::Track;
using State = UpgradeManager::TrackState;

// The "+" shows what a tap would do, and the tap does exactly that.
TEST_F(UpgradeButtonTest, PlusShowsTheTracksStateAndTheTapAgrees) {
    // Each row gives a save, the state and hint the button must show for it, and the purchase a
    // tap would make. State and hint together show which obstacle wins when several apply.
    struct Case {
        Track track;
        const char *levelKey, *costKey;
        int trackLevel, playerLevel, points;
        void (UpgradeManager::*op)();
        State state;
        const char* hint; // in English
    } cases[] = {
        {Track::Damage, "Dmg", "upgrade_cost_one", 0, 5, 3, &UpgradeManager::IncreaseDamage, State::Ready,
         "Cost: 1 point"},
        {Track::Damage, "Dmg", "upgrade_cost_one", 5, 5, 3, &UpgradeManager::IncreaseDamage, State::Capped,
         "Opens at level 6"},
        // A fresh save: nothing to spend and nothing to raise; the cap is the first thing in the way.
        {Track::Hp, "Hp", "upgrade_cost_one", 0, 0, 0, &UpgradeManager::IncreaseHp, State::Capped,
         "Opens at level 1"},
        {Track::Hp, "Hp", "upgrade_cost_one", 2, 4, 0, &UpgradeManager::IncreaseHp, State::TooDear,
         "Not enough points: 0 of 1"},
        {Track::CritChance, "CritChance", "upgrade_cost_crit_chance", 0, 10, 17,
         &UpgradeManager::IncreaseCritChance, State::TooDear, "Not enough points: 17 of 18"},
        {Track::CritMult, "CritMult", "upgrade_cost_crit_mult", 0, 3, 15, &UpgradeManager::IncreaseCritMult,
         State::Ready, "Cost: 15 points"},
        {Track::CritMult, "CritMult", "upgrade_cost_crit_mult", 29, 100, 100,
         &UpgradeManager::IncreaseCritMult, State::Max, "Highest level reached"},
    };
    for (const auto& c : cases) {
        for (const char* key : {"Dmg", "Hp", "CritChance", "CritMult"})
            inv().SetInt(SaveKey{key}, 0);
        inv().SetInt(SaveKey{c.levelKey}, c.trackLevel);
        inv().SetInt(CoreKeys::Level, c.playerLevel);
        inv().SetInt(CombatKeys::UpgradePoints, c.points);
        UpgradeManager* u = Started();
        UpgradeButtonState* plus = Plus(c.track, c.costKey, 1);
        // The button takes its look from the manager in a frame of its own, so nothing is checked
        // before this one has run.
        Frame();
        EXPECT_EQ(plus->shown(), c.state) << c.hint;
        EXPECT_EQ(hint->text, c.hint);
        const bool ready = c.state == State::Ready;
        EXPECT_EQ(face->color, ready ? plus->readyColor : plus->dimColor) << c.hint;
        // The lock stands for a limit that points cannot lift. A track that is merely too dear
        // keeps its "+" and is only dimmed.
        EXPECT_EQ(lock->activeSelf(), c.state == State::Capped || c.state == State::Max) << c.hint;
        EXPECT_EQ(sign->gameObject()->activeSelf(), !lock->activeSelf()) << c.hint;

        (u->*c.op)();
        // The same purchase is tried whatever the button shows, and the track may rise only in the
        // Ready rows. This is what ties the display to the real rule.
        EXPECT_EQ(inv().GetInt(SaveKey{c.levelKey}, -1), c.trackLevel + (ready ? 1 : 0)) << c.hint;
        // Both go before the next row, so that no old button is left holding a manager that has
        // been destroyed.
        for (eng::GameObject* o : {u->gameObject(), plus->gameObject()})
            eng::GameObject::Destroy(o);
        Frame();
    }
}

TEST_F(UpgradeButtonTest, PlusFollowsLevelUpsUpgradesAndTheReset) {
    inv().SetInt(CombatKeys::Dmg, 5);
    inv().SetInt(CoreKeys::Level, 5);
    inv().SetInt(CombatKeys::UpgradePoints, 1);
    Started();
    UpgradeButtonState* plus = Plus(Track::Damage, "upgrade_cost_one", 0);
    Frame();
    // The track is level with the player at 5, so the cap shows even though there is a point to
    // spend.
    EXPECT_EQ(plus->shown(), State::Capped);
    EXPECT_EQ(hint->text, "Откроется на уровне 6");

    inv().SetInt(CoreKeys::Level, 6); // the player levels up
    // The new level is stored before the call, as in play. The cap is now 6 against a track at 5,
    // and three more points arrive.
    um->IncreasePoints();
    Frame();
    EXPECT_EQ(plus->shown(), State::Ready);
    EXPECT_EQ(hint->text, strings.Get("upgrade_cost_one", 0));
    EXPECT_EQ(face->color, plus->readyColor);

    um->IncreaseDamage(); // 6 of 6: capped again until level 7
    Frame();
    EXPECT_EQ(plus->shown(), State::Capped);
    EXPECT_EQ(hint->text, "Откроется на уровне 7");

    // Called directly, without the ad. The track returns to 0 while the player stays at level 6,
    // so the cap is gone and the refunded points cover the price.
    um->PointsReset();
    Frame();
    EXPECT_EQ(plus->shown(), State::Ready) << "level 0 again, with every point back";
}

// The reset button only asks; the ad (and with it the reset and the rest) comes after a yes.
TEST_F(UpgradeTest, ResetAsksBeforeTheAdAndTheRestFollowsAYes) {
    CheckForRest* rest = eng::GameObject::Create("Rest")->AddComponent<CheckForRest>();
    inv().SetInt(CombatKeys::Dmg, 4);
    inv().SetInt(CoreKeys::Level, 10);
    inv().SetInt(CombatKeys::UpgradePoints, 2);
    Started()->rest = rest;
    eng::GameObject* panel = eng::GameObject::Create("ResetQuestion");
    panel->SetActive(false);
    ResetConfirm* confirm =
        eng::GameObject::Create("ResetConfirm")->AddComponentWith<ResetConfirm>([&](ResetConfirm& r) {
            r.up = um;
            r.panel = panel;
        });
    Frame();
    // The flag is static and may be set by the scene, so it is cleared here; otherwise the check
    // after Ask would prove nothing.
    Player::gameStops = false; // the battle is under way
    ASSERT_EQ(gateway.requests, 0);

    confirm->Ask();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Player::gameStops) << "no strike lands while the question is open";
    EXPECT_EQ(gateway.requests, 0) << "no ad before the answer";
    // Cancel has to undo both effects of Ask, the open panel and the halt, and leave the tracks,
    // the points and the rest untouched.
    confirm->Cancel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Player::gameStops);
    EXPECT_EQ(inv().GetInt(CombatKeys::Dmg, -1), 4);
    EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, -1), 2);
    EXPECT_FALSE(CheckForRest::rest);

    confirm->Ask();
    confirm->Confirm();
    EXPECT_FALSE(panel->activeSelf());
    // The earlier question was cancelled and asked for no ad, so this is the first request. The
    // rest that starts with the reset does not add one of its own.
    EXPECT_EQ(gateway.requests, 1) << "one ad for the reset and its rest";
    EXPECT_EQ(inv().GetInt(CombatKeys::Dmg, -1), 0);
    // The 2 points left plus 4 levels of damage at one point each.
    EXPECT_EQ(inv().GetInt(CombatKeys::UpgradePoints, -1), 6);
    EXPECT_TRUE(CheckForRest::rest) << "the rest the button announces";
    // The track is raised again so that a second reset, if one happened, would be seen as a 0.
    inv().SetInt(CombatKeys::Dmg, 3);
    confirm->Confirm();
    EXPECT_EQ(inv().GetInt(CombatKeys::Dmg, -1), 3) << "a yes without a question does nothing";
}

} // namespace
