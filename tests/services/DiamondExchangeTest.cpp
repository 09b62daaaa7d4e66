/*
 * Drives the gold, level and skill exchanges against one record in memory and checks what each
 * slider offers, what a purchase takes and pays, and when it is refused. The three panels share
 * the balance in the record, one purchase effect and one refusal object. A test seeds the record,
 * runs a frame, calls Hold to set the balance and refresh the panels, picks a number of lots with
 * Slide and then calls Buy. Results are read back from the record and the shared objects.
 */
#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "core/MoneySystem.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Prefs.hpp"
#include "services/InApGoldChanger.hpp"
#include "services/InApLevelChanger.hpp"
#include "services/InApSkillChanger.hpp"
#include "tests/combat/SoundLog.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The three exchanges side by side, as the store's exchange screen holds them, each with 100 diamonds
// a lot.
class DiamondExchangeTest : public ::testing::Test {
  protected:
    // Only builds and wires the scene; no frame runs here, so a test can still seed the level, the
    // money or the tutorial step before its first he.Frame().
    DiamondExchangeTest() {
        eng::Engine::BuildScope scope(he.engine());
        store = eng::GameObject::Create("Store")->AddComponent<InventorySaver>(
            SaveStoreServices{&prefs, nullptr, {}});
        eng::GameObject* gmObj = eng::GameObject::Create("GM");
        gmObj->tag = "GM";
        gm = gmObj->AddComponent<GameManager>();
        effect = eng::GameObject::Create("Effect")->AddComponent<InApBuyEffect>();
        effect->text = effect->gameObject()->AddComponent<eng::Text>();
        effect->gameObject()->SetActive(false);
        refusal = eng::GameObject::Create("NotEnough");
        refusal->SetActive(false);
        gold = Panel<InApGoldChanger>("Gold", goldText);
        level = Panel<InApLevelChanger>("Level", levelText);
        skill = Panel<InApSkillChanger>("Skill", skillText);
        gold->goldText = goldText;
        level->levelText = levelText;
        level->startLevelCount = 10;
        level->buyButton = eng::GameObject::Create("BuyLevels");
        level->notBuyButton = eng::GameObject::Create("LevelsClosed");
        skill->skillText = skillText;
        skill->startSkillCount = 5;
    }

    // Sets up what the three panels have in common. The gain text goes back through the reference
    // because its field has a different name in each panel type, so the caller has to assign it.
    template <class T> T* Panel(const char* name, eng::Text*& gain) {
        eng::GameObject* obj = eng::GameObject::Create(name);
        T* p = obj->AddComponent<T>();
        p->slider = obj->AddComponent<eng::Slider>();
        p->diamondText = eng::GameObject::Create(std::string(name) + "Cost")->AddComponent<eng::Text>();
        p->sliderCount = eng::GameObject::Create(std::string(name) + "Count")->AddComponent<eng::Text>();
        gain = eng::GameObject::Create(std::string(name) + "Gain")->AddComponent<eng::Text>();
        p->notHaveEnoughDiamonds = refusal;
        p->buyEffect = effect;
        p->buySprite = name;
        p->startDiamCount = 100;
        return p;
    }

    // The balance is text, which lets a test hold an amount no built-in integer could, or no
    // number at all. Each panel is refreshed by hand afterwards, so that its slider range follows
    // the new balance.
    void Hold(const char* diamonds) {
        store->SetString(CoreKeys::Diamonds, diamonds);
        for (InApChanger* p : {static_cast<InApChanger*>(gold), static_cast<InApChanger*>(level),
                               static_cast<InApChanger*>(skill)})
            p->UpdateSlider();
    }
    // The value has to be set before the handler is called by hand, since the totals shown come
    // from the slider.
    static void Slide(InApChanger* p, float value) { p->slider->SetValue(value), p->ChangeSliderValue(); }
    std::string Diamonds() const { return store->GetString(CoreKeys::Diamonds, "0"); }

    // Declared before the engine, and so destroyed after it: the store component is given a
    // pointer to these prefs.
    eng::MemoryPrefs prefs;
    eng::HeadlessEngine he;
    SoundLog sounds;
    InventorySaver* store = nullptr;
    GameManager* gm = nullptr;
    InApBuyEffect* effect = nullptr;
    eng::GameObject* refusal = nullptr;
    InApGoldChanger* gold = nullptr;
    InApLevelChanger* level = nullptr;
    InApSkillChanger* skill = nullptr;
    eng::Text *goldText = nullptr, *levelText = nullptr, *skillText = nullptr;
};

TEST_F(DiamondExchangeTest, TheSliderRunsOverTheLotsTheDiamondsPayForAndShowsTheTotals) {
    he.Frame();
    // Whole lots only: 250 diamonds pay for two lots of 100. With 50, which pays for none, the
    // range still ends at 1 and not at 0.
    struct Case {
        const char* diamonds;
        float max;
    } cases[] = {{"0", 1}, {"50", 1}, {"250", 2}, {"100000", 1000}, {"not a number", 1}};
    for (const Case& c : cases) {
        Hold(c.diamonds);
        EXPECT_EQ(skill->slider->maxValue(), c.max) << c.diamonds;
        EXPECT_EQ(skill->slider->value(), 1.0f);
        EXPECT_EQ(skill->slider->minValue(), 1.0f);
    }
    // A level beyond the balance table (an edited record) pays the gold of its last row.
    store->SetInt(CoreKeys::Level, 50000);
    Hold("250");
    EXPECT_EQ(gold->startGoldCount, gm->mobGoldForLevel.back() * 5);
    Slide(skill, 2);
    EXPECT_EQ(skill->sliderCount->text, "x2");
    EXPECT_EQ(skill->diamondText->text, "x200");
    EXPECT_EQ(skillText->text, "x10");
    // Past the top notch the slider stays on it.
    Slide(level, 7);
    // 250 diamonds cap the slider at 2, so the 7 becomes two lots of ten levels.
    EXPECT_EQ(level->Lots(), 2);
    EXPECT_EQ(levelText->text, "x20");
}

TEST_F(DiamondExchangeTest, EachExchangeTakesItsCostAndPaysItsGainAndEveryPanelStartsAgainAtOne) {
    store->SetString(CoreKeys::Money, "7");
    store->SetInt(CoreKeys::Level, 40);
    store->SetInt(CombatKeys::Guide, 16);
    he.Frame();
    Hold("1000");
    // Taken while the level is 40, because the level purchase below raises it.
    const BigAmount perLot = gm->mobGoldForLevel[40] * 5;

    Slide(gold, 3);
    gold->Buy();
    EXPECT_EQ(Diamonds(), "700");
    EXPECT_EQ(store->GetString(CoreKeys::Money, "0"), (perLot * 3 + 7).ToString());
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->text->text, "x" + MoneySystem::ValueToUI((perLot * 3).ToString()));
    for (InApChanger* p : {static_cast<InApChanger*>(gold), static_cast<InApChanger*>(level),
                           static_cast<InApChanger*>(skill)})
        EXPECT_EQ(p->slider->value(), 1.0f);
    EXPECT_EQ(skill->slider->maxValue(), 7.0f); // refreshed from what is left

    // Two lots are 20 levels for 200 diamonds: 700 falls to 500, level 40 rises to 60, and three
    // upgrade points a level make 60.
    Slide(level, 2);
    level->Buy();
    EXPECT_EQ(Diamonds(), "500");
    EXPECT_EQ(store->GetInt(CoreKeys::Level, 0), 60);
    EXPECT_EQ(store->GetInt(CombatKeys::UpgradePoints, 0), 60);

    Slide(skill, 5);
    skill->Buy();
    EXPECT_EQ(Diamonds(), "0");
    EXPECT_EQ(store->GetInt(CoreKeys::SkillPoint, 0), 25);
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "Buy"), 3);
    EXPECT_FALSE(refusal->activeSelf());
}

TEST_F(DiamondExchangeTest, TooFewDiamondsAreRefusedAndChangeNothing) {
    store->SetInt(CombatKeys::Guide, 16);
    he.Frame();
    Hold("50");
    for (InApChanger* p : {static_cast<InApChanger*>(gold), static_cast<InApChanger*>(level),
                           static_cast<InApChanger*>(skill)}) {
        // Hidden again before each try, as the three panels share this object and the first
        // refusal would otherwise answer for the others.
        refusal->SetActive(false);
        p->Buy();
        EXPECT_TRUE(refusal->activeSelf());
    }
    EXPECT_EQ(Diamonds(), "50");
    EXPECT_EQ(store->GetString(CoreKeys::Money, "0"), "0");
    EXPECT_EQ(store->GetInt(CoreKeys::Level, 0), 0);
    EXPECT_EQ(store->GetInt(CoreKeys::SkillPoint, 0), 0);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_FALSE(sounds.Heard("Buy"));
}

TEST_F(DiamondExchangeTest, LevelsAreNeverSoldPastTheLastLevelNorDuringTheTutorial) {
    store->SetInt(CombatKeys::Guide, 15);
    he.Frame();
    Hold("1000");
    EXPECT_FALSE(level->buyButton->activeSelf());
    EXPECT_TRUE(level->notBuyButton->activeSelf());

    store->SetInt(CombatKeys::Guide, 16);
    store->SetInt(CoreKeys::Level, 995);
    Hold("1000");
    // The button still shows at 995, so it is Buy itself that keeps the cap.
    EXPECT_TRUE(level->buyButton->activeSelf());
    level->Buy(); // ten levels would pass 1000: nothing at all
    EXPECT_EQ(store->GetInt(CoreKeys::Level, 0), 995);
    EXPECT_EQ(Diamonds(), "1000");
    EXPECT_FALSE(refusal->activeSelf());

    // 990 plus ten lands exactly on 1000, which is allowed. The 30 points are three for each of
    // these ten levels, so the refused try added none.
    store->SetInt(CoreKeys::Level, 990);
    level->Buy();
    EXPECT_EQ(store->GetInt(CoreKeys::Level, 0), 1000);
    EXPECT_EQ(store->GetInt(CombatKeys::UpgradePoints, 0), 30);
    EXPECT_EQ(Diamonds(), "900");
}

TEST_F(DiamondExchangeTest, AHugeBalanceBuysUpToTheLotLimitExactly) {
    he.Frame();
    // Beyond what a float counts exactly and beyond any int: the slider stops at the lot limit, and the
    // last notch is paid for.
    Hold("1000000000000000000000000000000");
    EXPECT_EQ(skill->slider->maxValue(), static_cast<float>(InApChanger::kMaxLots));
    Slide(skill, static_cast<float>(InApChanger::kMaxLots));
    skill->Buy();
    // This is 100000000 less than before: a million lots at 100 diamonds each. A float still holds
    // every whole number of that size, so the last notch is exact.
    EXPECT_EQ(Diamonds(), "999999999999999999999900000000");
    EXPECT_EQ(store->GetInt(CoreKeys::SkillPoint, 0), 5 * InApChanger::kMaxLots);
}

} // namespace
