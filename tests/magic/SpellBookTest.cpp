// The spell book's cards on a bare page: prices and levels shown, purchases and refusals, the column
// locks, the achievements of the ultimate spells, the ad for spell points and the book's button; and the
// shipped spell content with the problems its loader names.

#include "tests/combat/CombatScene.hpp"
#include "tests/core/FakeAdGateway.hpp"

#include "core/AchievementSignal.hpp"
#include "core/ContentFile.hpp"
#include "core/CoreKeys.hpp"
#include "magic/AchieveMagicChoose.hpp"
#include "magic/ButtonAdMagic.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/MagicLockFunc.hpp"
#include "magic/MagicScene.hpp"
#include "magic/Spell.hpp"
#include "magic/SpellContent.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// The cards of a test share one learn button, description, points display and page. achieved_
// gathers achievement numbers in the order they are signalled, so tests can compare the order as
// well.
class SpellBookTest : public ::testing::Test, public CombatScene {
  protected:
    // lastAchieve is static and would carry over from one test to the next, so it is cleared both
    // before and after each one.
    SpellBookTest() {
        Spell::lastAchieve = false;
        learn_ = eng::GameObject::Create("Learn")->AddComponent<eng::Button>();
        description_ = eng::GameObject::Create("Description")->AddComponent<eng::Text>();
        points_ = eng::GameObject::Create("Points")->AddComponent<SkillPointShow>();
        lock_ = eng::GameObject::Create("Page")->AddComponent<MagicLockFunc>();
    }
    ~SpellBookTest() override { Spell::lastAchieve = false; }

    // A card; open unless `locked` (a locked one waits for its column to open it).
    Spell* Card(const std::string& name, std::vector<int> cost, bool white = true, bool locked = false) {
        eng::GameObject* obj = eng::GameObject::Create(name);
        auto part = [obj](const char* n, bool active) {
            eng::GameObject* g = eng::GameObject::Create(n, obj);
            g->SetActive(active);
            return g;
        };
        return obj->AddComponentWith<Spell>([&](Spell& s) {
            // The name is also the key the card's level is stored under, so a test can set a level
            // before the card exists.
            s.nameSpell = name;
            // Entry n is the price of going from level n to n + 1, and the closing 0 marks the
            // top: {5, 10, 0} sells two levels, for 5 and 10.
            s.cost = std::move(cost);
            s.white = white;
            s.description = {"ru", "en", "uk", "hi"};
            s.btn = learn_;
            s.descriptText = description_;
            s.points = points_;
            s.magicLock = lock_;
            s.lockPanel = part("Lock", locked);
            s.moneyPanel = part("Money", !locked);
            s.costPanel = part("Cost", !locked);
            s.costText = part("CostText", true)->AddComponent<eng::Text>();
            s.levelText = part("LevelText", true)->AddComponent<eng::Text>();
        });
    }
    // Selects the card and presses the learn button, as the player does.
    void Buy(Spell* card) {
        // Selecting comes first because AddFunc gives the learn button its action. With too few
        // points the button is left without one, and Invoke does nothing.
        card->AddFunc();
        learn_->onClick.Invoke();
    }
    static bool Open(const Spell* card) {
        return !card->lockPanel->activeSelf() && card->costPanel->activeSelf();
    }

    eng::Button* learn_;
    eng::Text* description_;
    SkillPointShow* points_;
    MagicLockFunc* lock_;
    std::vector<int> achieved_;
    // Declared after achieved_ so that it is destroyed first; the other way round the listener
    // could write to a vector that is gone.
    eng::ScopedListener listening_ = AchievementReached().Listen([this](int i) { achieved_.push_back(i); });
};

// Of 20 points the buys take 5 and 10, which leaves 5. Level 2 is the top of this table: the store
// keeps the number 2 while both texts turn to "max", and a third press changes neither level nor
// points.
TEST_F(SpellBookTest, ACardShowsItsPriceAndLevelAndStopsAtItsTop) {
    inv().SetInt(CoreKeys::SkillPoint, 20);
    inv().SetInt(CoreKeys::Languague, 1);
    Spell* card = Card("Spell1", {5, 10, 0});
    Frame();
    EXPECT_EQ(card->costText->text, "5");
    EXPECT_EQ(card->levelText->text, "0");
    Buy(card);
    EXPECT_EQ(description_->text, "en");
    EXPECT_EQ(card->levelText->text, "1");
    EXPECT_EQ(card->costText->text, "10");
    Buy(card);
    EXPECT_EQ(card->costText->text, "max");
    EXPECT_EQ(card->levelText->text, "max");
    EXPECT_EQ(inv().GetInt(SaveKey{"Spell1"}, -1), 2);
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, -1), 5);
    Buy(card); // at the top: nothing
    EXPECT_EQ(inv().GetInt(SaveKey{"Spell1"}, -1), 2);
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, -1), 5);
    EXPECT_FALSE(learn_->interactable);
}

TEST_F(SpellBookTest, TooFewPointsLeaveTheLearnButtonWithoutAction) {
    inv().SetInt(CoreKeys::SkillPoint, 3);
    Spell* card = Card("Spell2", {5, 0});
    Frame();
    card->AddFunc();
    EXPECT_EQ(learn_->onClick.ListenerCount(), 0u);
    EXPECT_FALSE(learn_->interactable);
    learn_->onClick.Invoke();
    // The fallback of -1 tells a level that was never stored from a stored 0.
    EXPECT_EQ(inv().GetInt(SaveKey{"Spell2"}, -1), -1) << "nothing stored";
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, -1), 3);
}

// Each card has four levels at 1 point, and 100 points cover every buy here, so only the locks can
// refuse one. The columns are filled before the first frame starts the page.
TEST_F(SpellBookTest, EachCardAtLevelThreeOpensTheNextOfItsColumn) {
    inv().SetInt(CoreKeys::SkillPoint, 100);
    inv().SetInt(SaveKey{"B1"}, 3); // learned earlier
    auto card = [this](const char* name) { return Card(name, {1, 1, 1, 1, 0}, true, true); };
    std::vector<Spell*> a{card("A1"), card("A2"), card("A3"), card("A4")};
    std::vector<Spell*> b{card("B1"), card("B2"), card("B3")};
    for (Spell* s : a)
        lock_->firstColumn.emplace_back(s);
    for (Spell* s : b)
        lock_->secondColumn.emplace_back(s);
    Frame();
    Buy(a[0]);
    EXPECT_EQ(inv().GetInt(SaveKey{"A1"}, 0), 0) << "still locked until the page has opened its cards";
    RunFor(0.15); // the page opens its cards 0.1 s after it starts
    EXPECT_TRUE(Open(a[0]));
    EXPECT_FALSE(Open(a[1]));
    Buy(a[1]);
    EXPECT_EQ(inv().GetInt(SaveKey{"A2"}, 0), 0) << "a locked card is not learned";
    // B1 was at level 3 before the page started, so B2 opens with it; B2 itself is at 0 and keeps
    // B3 shut.
    EXPECT_TRUE(Open(b[0]) && Open(b[1])) << "a stored level 3 opens the next card";
    EXPECT_FALSE(Open(b[2]));

    // The early press on A1 learned nothing, so these two bring it to level 2 and the next one to
    // 3. No time passes before that check: the purchase itself opens A2.
    for (int i = 0; i < 2; ++i)
        Buy(a[0]);
    EXPECT_FALSE(Open(a[1])) << "level 2 opens nothing";
    Buy(a[0]);
    EXPECT_TRUE(Open(a[1])) << "at once, at level 3";
    for (int i = 0; i < 3; ++i)
        Buy(a[1]);
    EXPECT_TRUE(Open(a[2]));
    EXPECT_FALSE(Open(a[3]));
    // Takes A1 to 4, its top. A4 waits for A3 to reach level 3, whatever is bought on the cards
    // before it.
    Buy(a[0]); // further levels open no more
    EXPECT_FALSE(Open(a[3]));
}

// With {1, 0} one buy is both the first level and the top, so Skill6 signals 51 and then 52.
// lastAchieve stays set after it, and DeathMark therefore adds 58 between its own 55 and 56.
TEST_F(SpellBookTest, TheUltimateSpellsUnlockTheirAchievements) {
    inv().SetInt(CoreKeys::SkillPoint, 100);
    Spell* revival = Card("Skill6", {1, 0}, true);
    Spell* mark = Card("DeathMark", {1, 0}, false);
    Frame();
    Buy(revival); // first level and top at once
    EXPECT_EQ(achieved_, (std::vector<int>{51, 52}));
    EXPECT_TRUE(Spell::lastAchieve);
    achieved_.clear();
    Buy(mark);
    EXPECT_EQ(achieved_, (std::vector<int>{55, 58, 56})) << "the second ultimate at its top adds #58";

    AchieveMagicChoose choose;
    achieved_.clear();
    choose.SetAchieve(0);
    choose.SetAchieve(1);
    EXPECT_EQ(achieved_, (std::vector<int>{46, 45}));
}

// The stored level 1 is the top of {1, 0}. The card notes this while starting, without a buy, so
// an ultimate finished in an earlier session is not forgotten.
TEST_F(SpellBookTest, AnUltimateAlreadyAtItsTopCountsWhenTheBookOpens) {
    inv().SetInt(SaveKey{"Spell6"}, 1);
    Card("Spell6", {1, 0});
    Frame();
    EXPECT_TRUE(Spell::lastAchieve);
}

TEST_F(SpellBookTest, TheAdPaysSpellPointsAndStartsItsCooldown) {
    FakeAdGateway ads;
    inv().SetInt(CoreKeys::SkillPoint, 2);
    eng::GameObject* obj = eng::GameObject::Create("AdButton");
    obj->AddComponent<eng::Button>();
    Timer* timer = obj->AddComponentWith<Timer>([](Timer& t) {
        t.namer = "AdMagic";
        t.reloadTime = 600.0f;
        t.countdownWHenGameIsOff = true;
    });
    auto* ad = obj->AddComponentWith<ButtonAdMagic>([&](ButtonAdMagic& a) {
        a.skillPointShow = points_;
        a.valueToIncrease = 3;
        a.timer = timer;
    });
    Frame();
    // No frame runs before the checks, so the fake ad has to pay within this call: 2 + 3 = 5
    // points. The same call starts the 600 s timer and disables the button.
    ad->ButtonDown();
    EXPECT_EQ(inv().GetInt(CoreKeys::SkillPoint, 0), 5);
    EXPECT_TRUE(timer->counting());
    EXPECT_FALSE(obj->GetComponent<eng::Button>()->interactable);
}

TEST_F(SpellBookTest, TheBookButtonSavesAndOpensSceneTenUnlessTheRecordSaysOtherwise) {
    std::vector<int> opened;
    auto* button = eng::GameObject::Create("Magic")->AddComponentWith<MagicScene>(
        [&](MagicScene& m) { m.sc = [&](int s) { opened.push_back(s); }; });
    Frame();
    button->ChangeScene();
    inv().SetInt(MagicKeys::MagicScene, 12);
    // Start is called by hand to take the button through its setup again, now with 12 on record;
    // without a record it opened 10.
    button->Start();
    button->ChangeScene();
    EXPECT_EQ(opened, (std::vector<int>{10, 12}));
}

// --- Content. ---

TEST(SpellContent, TheShippedBookHoldsEveryBattleSpellWithItsCard) {
    const SpellContent& s = SpellContent::Load(SpellContent::DefaultFile());
    EXPECT_EQ(s.pages.size(), 3u);
    // The kinds are listed by hand, so a new one is covered only once it is added here.
    for (auto kind : {CastSpellDef::Kind::Rain, CastSpellDef::Kind::Arrows, CastSpellDef::Kind::StarFall,
                      CastSpellDef::Kind::Wounds, CastSpellDef::Kind::Poison, CastSpellDef::Kind::DeathMark,
                      CastSpellDef::Kind::Apathy, CastSpellDef::Kind::DemonicCall})
        EXPECT_TRUE(s.FindCast(kind)) << static_cast<int>(kind);
    for (const char* ultimate : {"Skill6", "Spell6", "DeathMark", "DemonicCall"})
        EXPECT_TRUE(s.FindCard(ultimate)) << ultimate;
}

// Each case changes one value in a fresh copy of the shipped file, so the pointers rely on its
// layout: on page 0, columns/0/1 is Spell1 and columns/1/3 is Skill6. Moving cards there means
// changing these pointers.
TEST(SpellContent, ProblemsNameTheFileAndTheField) {
    const std::string text = ReadContentFile(SpellContent::DefaultFile());
    struct Case {
        std::string pointer; // where to put the value
        nlohmann::json value;
        std::string field; // named in the error
    };
    // A table that does not fit its card may be reported at the spell, as damageMult is at
    // /spells/rain, while a bad element is named by its index, as in cost/0 and hits/0.
    const std::vector<Case> cases{
        {"/pages/0/columns/0/1/cost",
         {1, 2, 3, 4, 5, 0},
         "/pages/0/columns/0/1/cost"}, // Spell1 past its table
        {"/pages/0/columns/1/3/cost", {1, 1, 1, 1, 1, 1, 0}, "/pages/0/columns/1/3/cost"}, // Skill6 past 5
        {"/pages/1/columns/0/2/key", "SkillApathy", "/pages/1/columns/0/2/key"},           // wiped on death
        {"/pages/0/columns/1/0/key", "Spell1", "/pages/0/columns/1/0/key"},                // twice
        {"/spells/rain/key", "Rain", "/spells/rain/key"},
        {"/spells/rain/damageMult", {0, 1}, "/spells/rain"}, // table shorter than its card
        {"/spells/apathy/cooldown", 5, "/spells/apathy/cooldown"},
        {"/bursts/flash/hits", {2.0}, "/bursts/flash/hits/0"},
        {"/pages/0/columns/0/1/cost", {0, 0}, "/pages/0/columns/0/1/cost/0"},
        {"/spells/arrows/timer", "RainRel", "/spells/arrows/timer"},
        // The revival's card and table must promise what the player gets back, and the ward must rest.
        {"/spells/revival/health", {0, 30, 40, 50, 70, 90}, "/spells/revival/health"},
        {"/spells/revival/cooldown", 30, "/spells/revival/cooldown"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = nlohmann::json::parse(text);
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            (void)SpellContent::Parse("spells.json", doc.dump());
            ADD_FAILURE() << c.pointer << " was accepted";
        } catch (const ContentError& e) {
            // dump() without an indent writes a single line, so only file and field are compared
            // here, not the line.
            EXPECT_EQ(e.file(), "spells.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
    EXPECT_THROW((void)SpellContent::Parse("spells.json", "{\"pages\": ["), ContentError);
}

} // namespace
