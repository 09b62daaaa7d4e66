// The rebirth shop's bonuses (price, the levels-bought-in-total rule, the last level, stored values
// the table lacks), its content file, and the 30-second revival ward.

#include "../combat/CombatScene.hpp"

#include "combat/CombatKeys.hpp"
#include "core/ContentFile.hpp"
#include "core/MoneySystem.hpp"
#include "platform/engine/Time.hpp"
#include "progression/ProgressionKeys.hpp"
#include "progression/RebirthContent.hpp"
#include "progression/RebithUpgrades.hpp"
#include "progression/WhiteReborn.hpp"
#include "tests/combat/SoundLog.hpp"

#include <gtest/gtest.h>

namespace {

// A battle scene with a money system and a log of the sounds played. The test for the shop builds
// its bonus through Bonus, after which the text members point at the labels of the latest bonus.
class RebirthShopTest : public ::testing::Test, public CombatScene {
  protected:
    RebirthShopTest() {
        eng::GameObject* msObj = eng::GameObject::Create("MS");
        msObj->tag = "MS";
        ms = msObj->AddComponent<MoneySystem>();
    }

    // Builds one bonus over a given save. The values are stored before the component exists and
    // the frame then lets it start, so it reads them as it would after loading a game.
    RebithUpgrades* Bonus(int stored, int maxLevel, int diamonds) {
        inv().SetInt(SaveKey{"RebithOne"}, stored);
        inv().SetInt(ProgressionKeys::MaxLevel, maxLevel);
        // Diamonds are kept as text in the store, unlike the level and the total, which are ints.
        inv().SetString(SaveKey{"Diamonds"}, std::to_string(diamonds));
        eng::GameObject* obj = eng::GameObject::Create("RebithOne");
        panel = eng::GameObject::Create("Need", obj);
        panel->SetActive(false);
        auto text = [obj](const char* name) {
            return eng::GameObject::Create(name, obj)->AddComponent<eng::Text>();
        };
        level = text("Level");
        mult = text("Mult");
        total = text("Total");
        need = text("NeedLevel");
        cost = text("Cost");
        RebithUpgrades* b = obj->AddComponentWith<RebithUpgrades>([&](RebithUpgrades& r) {
            r.name = "RebithOne";
            r.cost = 100;
            // The index is the level and the entry is the percentage stored for it, so a stored 30
            // means level 3 and a stored 60 the last level, 5.
            r.multiple = {0, 10, 20, 30, 45, 60};
            r.levelText = level;
            r.multText = mult;
            r.maxLevelText = total;
            r.needLevelText = need;
            r.costText = cost;
            r.panel = panel;
        });
        Frame();
        return b;
    }

    MoneySystem* ms = nullptr;
    eng::GameObject* panel = nullptr;
    eng::Text *level = nullptr, *mult = nullptr, *total = nullptr, *need = nullptr, *cost = nullptr;
    SoundLog sounds;
};

// A purchase takes the price once, writes the next level's value and counts toward "MaxLevel"; above
// level 3 it needs 3 x level bought in total, and a refusal changes nothing.
TEST_F(RebirthShopTest, APurchaseFollowsThePriceTheTotalRuleAndTheLastLevel) {
    struct Case {
        const char* what;
        int stored, maxLevel, diamonds;
        bool sold;
        int value, maxAfter, diamondsAfter;
        bool panelShown;
        const char* needText;
    };
    // The needed total is three times the bonus level. At level 3 that is 9, so 8 refuses and 9
    // sells; the sale leads to level 4, and the text then asks for 12.
    const Case cases[] = {
        {"a first level", 0, 0, 150, true, 10, 1, 50, false, "3"},
        {"level 3 with 8 bought in total refuses and names 9", 30, 8, 500, false, 30, 8, 500, true, "9"},
        {"level 3 with 9 bought in total sells level 4", 30, 9, 500, true, 45, 10, 400, false, "12"},
        {"too few diamonds below level 3: nothing, no message", 20, 2, 99, false, 20, 2, 99, false, "6"},
        {"too few diamonds, total not met: the message still shows", 30, 8, 99, false, 30, 8, 99, true, "9"},
        {"the last level refuses without a message", 60, 40, 500, false, 60, 40, 500, false, "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so a sound from an earlier purchase cannot satisfy the check
        // below.
        sounds.played.clear();
        RebithUpgrades* b = Bonus(c.stored, c.maxLevel, c.diamonds);
        // The money system lives through the whole test, so it is started again by hand to pick up
        // the diamonds that Bonus has just stored.
        ms->Start();
        EXPECT_EQ(b->OnUse(), c.sold);
        EXPECT_EQ(inv().GetInt(SaveKey{"RebithOne"}, -1), c.value);
        EXPECT_EQ(inv().GetInt(ProgressionKeys::MaxLevel, -1), c.maxAfter);
        EXPECT_EQ(ms->GetDiamonds(), BigAmount(c.diamondsAfter));
        EXPECT_EQ(panel->activeSelf(), c.panelShown);
        EXPECT_EQ(need->text, c.needText);
        EXPECT_EQ(mult->text, std::to_string(c.value) + "%");
        EXPECT_EQ(total->text, std::to_string(c.maxAfter));
        EXPECT_EQ(cost->text, "100");
        EXPECT_TRUE(sounds.Heard(c.sold ? "Buy" : "Click"));
        // The bonus goes before the next case makes another one with the same name and the same
        // key.
        eng::GameObject::Destroy(b->gameObject());
        Frame();
    }
}

// A stored value the table lacks keeps the highest level it reaches, so the bonus shows and sells on
// from there instead of having no level.
TEST_F(RebirthShopTest, AStoredValueOutsideTheTableKeepsTheLevelItReaches) {
    const std::vector<int> values{0, 10, 20, 30};
    EXPECT_EQ(RebithUpgrades::LevelOf(values, 20), 2);
    // 25 lies between 20 and 30, so it counts as level 2. A value past the end gives the last
    // level, and one below the start gives level 0.
    EXPECT_EQ(RebithUpgrades::LevelOf(values, 25), 2);
    EXPECT_EQ(RebithUpgrades::LevelOf(values, 500), 3);
    EXPECT_EQ(RebithUpgrades::LevelOf(values, -4), 0);
    RebithUpgrades* b = Bonus(12, 1, 1000);
    EXPECT_EQ(level->text, "1");
    EXPECT_EQ(mult->text, "10%");
    ASSERT_TRUE(b->OnUse());
    // The purchase writes the table's value for level 2, not the odd stored 12 plus a step of 10.
    EXPECT_EQ(inv().GetInt(SaveKey{"RebithOne"}, 0), 20);
}

TEST(RebirthContent, TheShippedBonusesLoadAndMistakesNameTheirLine) {
    const RebirthContent shipped = RebirthContent::Load(RebirthContent::DefaultFile());
    for (std::size_t i = 0; i < shipped.bonuses.size(); ++i) {
        // The bonuses must stand in the order of kKeys, since the position alone pairs the two
        // here.
        EXPECT_EQ(shipped.bonuses[i].key, RebirthContent::kKeys[i]);
        EXPECT_EQ(shipped.bonuses[i].multiple.front(), 0);
    }
    // The mistakes below are made by editing the shipped text, so each bad file differs from a
    // good one in a single place.
    const std::string good = ReadContentFile(RebirthContent::DefaultFile());
    struct Case {
        std::string from, to, message;
    };
    // Positions in the messages count from zero: /bonuses/4/multiple/3 is the fifth bonus and its
    // fourth entry, the 95 in the edited list.
    const Case cases[] = {
        {"\"multiple\": [0, 10, 20", "\"multiple\": [5, 10, 20", "rebirth.json:5: /bonuses/0/multiple/0"},
        {"[0, 10, 20, 30, 45", "[0, 10, 10, 30, 45", "expected a value above the level before"},
        {"\"key\": \"RebithTwo\"", "\"key\": \"RebithTen\"", "/bonuses/1/key"},
        {"[0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30]", "[0, 30, 60, 95]", "/bonuses/4/multiple/3"},
        {"\"cost\": 60", "\"cost\": 0", "/bonuses/1/cost"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        const std::size_t at = text.find(c.from);
        // If the shipped file changes and no longer holds this text, the test stops here; without
        // the check there would be no valid place to put the mistake.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        try {
            (void)RebirthContent::Parse("rebirth.json", text);
            // Reached only when Parse throws nothing, which means the bad file was accepted.
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The ward lasts 30 seconds of game time (none pass while the game is frozen) and turns one lethal
// strike into a revival; it needs the revival spell learned.
TEST_F(RebirthShopTest, TheWardRevivesOnceWithinThirtySecondsOfGameTime) {
    inv().SetInt(CombatKeys::Skill6, 5);
    eng::GameObject* mark = eng::GameObject::Create("Mark");
    mark->SetActive(false);
    // The player and the ward share one mark, so it shows the same state whichever of them
    // switches it.
    Player* p = AddPlayer([&](Player& pl) { pl.rebornObj = mark; });
    WhiteReborn* ward = eng::GameObject::Create("Ward")->AddComponentWith<WhiteReborn>([&](WhiteReborn& w) {
        w.player = p;
        w.reborn = mark;
    });
    Frame();
    ASSERT_TRUE(ward->UseUlt());
    EXPECT_TRUE(p->reborn);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_TRUE(sounds.Heard("WhiteUlt"));
    // Sixty seconds are twice the ward's length, so a ward that ran on real time would be gone by
    // the next check.
    eng::Time::SetTimeScale(0.0f);
    RunFor(60.0);
    EXPECT_TRUE(p->reborn) << "a frozen game does not run the ward down";
    eng::Time::SetTimeScale(1.0f);
    // 29 seconds leave the ward standing and 1.5 more take it to 30.5, just past its end. The
    // margins keep the test clear of frame rounding.
    RunFor(29.0);
    EXPECT_TRUE(p->reborn);
    RunFor(1.5);
    EXPECT_FALSE(p->reborn);
    EXPECT_FALSE(mark->activeSelf());

    // Within the ward a lethal strike revives with full health (level 5).
    ASSERT_TRUE(ward->UseUlt());
    // Ten times the full health makes the strike lethal whatever the player's health is in this
    // scene.
    p->DecreaseHp(p->maxHp * 10);
    EXPECT_EQ(p->hp, p->maxHp);
    // The revival uses the ward up, so a second strike would not be turned.
    EXPECT_FALSE(p->reborn);

    p->rebornIndex = 0;
    EXPECT_FALSE(ward->UseUlt()) << "without the revival spell a revival would give back nothing";
}

} // namespace
