// The character screen and the forge, played headless on the real scenes through the pointer routing a
// finger uses: selling frees a place for a waiting item, a dragged helmet is worn, the battle then hits
// with the worn stats, and the forge turns ore into gear; the saved record keeps all of it.

#include "scenes/CharacterScene.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/ForgeScene.hpp"
#include "services/GameServiceManager.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/BackKey.hpp"
#include "items/ItemView.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "tests/scenes/GameSceneFixture.hpp"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

using eng::TestInput;

class CharacterSceneTest : public GameSceneFixture {
  protected:
    static constexpr int kHelmet = 1; // copper helmet, level 0
    static constexpr int kSword = 5;  // copper sword
    static constexpr int kCopperOre = 81;
};

TEST_F(CharacterSceneTest, SellWearCraftAndFightWithTheWornGear) {
    // A record whose places are all taken and whose queue holds a helmet and a sword.
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CoreKeys::Languague, 1);
    inv().AddItem(kCopperOre, 30, 7);
    for (int p = 8; p < 17; ++p)
        inv().AddItem(ItemIds::HealthPotion + (p % 2), 1, p);
    inv().AddItem(kSword, 1, 16);
    inv().AddToCache(kHelmet, 1);
    inv().AddToCache(kSword, 1);
    Load(CharacterScene::kIndex);
    CharacterScene& c = *CharacterScene::Find();
    EXPECT_EQ(c.waitingText->text, "+2 waiting") << "a record in English";

    // Sell the sword in place 16 through its panel: the queued helmet takes the freed place.
    Tap(c.Place(16));
    ASSERT_TRUE(c.panels.openTab->activeInHierarchy());
    Tap(c.panels.sellPicked->gameObject());
    EXPECT_FALSE(c.panels.openTab->activeInHierarchy());
    EXPECT_EQ(Place(16), kHelmet);
    EXPECT_EQ(inv().saveData.cachedItems->Count(), 1);
    EXPECT_EQ(c.waitingText->text, "+1 waiting");

    // Drag the helmet onto the helmet place with the finger.
    TestInput::Drag(c.Place(16), c.Place(0), 12, &he_->engine());
    he_->Frame();
    EXPECT_EQ(Place(0), kHelmet);
    EXPECT_EQ(Place(16), 0);
    EXPECT_EQ(inv().GetString(CombatKeys::HpArmor, ""), inv().allItems[kHelmet].stats.health);
    EXPECT_NE(c.cfs->statsText[0]->text.find("+ " + inv().allItems[kHelmet].stats.health), std::string::npos);

    // The queue's sword goes into the freed place once the screen is opened again; wear it by its panel.
    Load(CharacterScene::kIndex);
    CharacterScene& again = *CharacterScene::Find();
    EXPECT_EQ(Place(16), kSword);
    Tap(again.Place(16));
    Tap(again.panels.pickBtn->gameObject());
    EXPECT_EQ(Place(4), kSword);
    const std::string swordDamage = inv().allItems[kSword].stats.damage;
    EXPECT_EQ(inv().GetString(CombatKeys::DmgArmor, ""), swordDamage);

    // Back in the battle, the tap damage carries the sword.
    Load(BattleScene::kIndex);
    ASSERT_NE(BattleScene::Find(), nullptr);
    EXPECT_EQ(BattleScene::Find()->em->armorDamage, BigAmount::Parse(swordDamage));

    // At the forge: 30 copper ore make a copper helmet (10 ore).
    Load(ForgeScene::kIndex);
    ForgeScene& f = *ForgeScene::Find();
    EXPECT_EQ(f.dropdown->value(), 0);
    Tap(f.recipeRows[0].get());
    ASSERT_TRUE(f.craftPanel->activeInHierarchy());
    Tap(f.craftButton->gameObject());
    EXPECT_EQ(inv().saveData.savedCount[kCopperOre], 20);
    EXPECT_TRUE(f.crafted->activeInHierarchy());
    EXPECT_EQ(Place(16), kHelmet); // the first free place
    // Too little ore for the diadem (22): the refusal, nothing taken.
    Tap(f.crafted.get());
    Tap(f.recipeRows[6].get());
    Tap(f.craftButton->gameObject());
    EXPECT_TRUE(f.noOre->activeInHierarchy());
    EXPECT_EQ(inv().saveData.savedCount[kCopperOre], 20);

    // Home saves the record before the scene changes: the places, counts and queue come back after a
    // restart.
    Tap(Child(f.noOre.get(), "Card/Face/Ok"));
    Tap(Child(f.craftPanel.get(), "Card/Face/Close"));
    Tap(f.homeButton.get());
    he_->RunFor(2.0);
    Open();
    EXPECT_EQ(Place(0), kHelmet);
    EXPECT_EQ(Place(4), kSword);
    EXPECT_EQ(Place(16), kHelmet);
    EXPECT_EQ(inv().saveData.savedCount[kCopperOre], 20);
    EXPECT_EQ(inv().saveData.cachedItems->Count(), 0);
}

TEST_F(CharacterSceneTest, AnItemPanelListsItsStatsOneUnderTheOtherAndGreysGearAboveTheLevel) {
    constexpr int kTinHelmet = 8; // level 50
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CoreKeys::Level, 12);
    inv().AddItem(kTinHelmet, 1, 15);
    inv().AddItem(kSword, 1, 16);
    Load(CharacterScene::kIndex);
    CharacterScene& c = *CharacterScene::Find();
    auto row = [&](std::size_t line) { return c.panels.stats[line]->gameObject()->parent(); };
    auto top = [&](std::size_t line) { return row(line)->GetComponent<eng::RectTransform>()->WorldRect().y; };
    std::vector<float> places;
    for (std::size_t i = 0; i < ItemView::kStatLines; ++i)
        places.push_back(top(i));
    std::sort(places.begin(), places.end());

    // Health and defence: two lines, the first two places.
    Tap(c.Place(15));
    EXPECT_TRUE(row(0)->activeSelf());
    EXPECT_FALSE(row(1)->activeSelf());
    EXPECT_TRUE(row(4)->activeSelf());
    EXPECT_EQ(top(0), places[0]);
    EXPECT_EQ(top(4), places[1]);
    EXPECT_FALSE(c.panels.pickBtn->interactable) << "a level-50 helmet at level 12";
    Tap(Child(c.panels.openTab.get(), "Card/Face/Close"));

    // The sword's damage alone takes the first place; the sword may be worn.
    Tap(c.Place(16));
    EXPECT_FALSE(row(0)->activeSelf());
    EXPECT_TRUE(row(1)->activeSelf());
    EXPECT_EQ(top(1), places[0]);
    EXPECT_TRUE(c.panels.pickBtn->interactable);
}

TEST_F(CharacterSceneTest, ASaleOrAWornItemReachesTheStoredRecordAtOnce) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().AddItem(kSword, 1, 16);
    inv().AddItem(kHelmet, 1, 15);
    Load(CharacterScene::kIndex);
    CharacterScene& c = *CharacterScene::Find();
    const auto stored = [&] { return inv().prefs().GetString(InventorySaver::kRecordKey, ""); };

    std::string before = stored();
    Tap(c.Place(16));
    Tap(c.panels.sellPicked->gameObject());
    EXPECT_EQ(Place(16), 0);
    EXPECT_NE(stored(), before) << "the sale is stored without waiting for a scene change or a quit";

    he_->RunFor(StoreAutoSave::kPause + 0.5); // past the throttle
    before = stored();
    TestInput::Drag(c.Place(15), c.Place(0), 12, &he_->engine());
    he_->Frame();
    EXPECT_EQ(Place(0), kHelmet);
    EXPECT_NE(stored(), before) << "wearing by drag is stored at once";

    // A restart after a killed process finds both.
    Open();
    EXPECT_EQ(Place(16), 0);
    EXPECT_EQ(Place(0), kHelmet);
}

} // namespace

namespace {

// Which offer of more places shows: the ad one steps aside while gold bought places at most twice since
// the last ad; a new record (no count stored) counts as three and offers both.
TEST_F(CharacterSceneTest, TheAdOfferOfMorePlacesStepsAsideAfterRecentGoldPurchases) {
    struct Case {
        std::optional<int> used;
        bool adShown;
    };
    for (const Case c : {Case{std::nullopt, true}, Case{0, false}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.used ? std::to_string(*c.used) : "none stored");
        Load(ForgeScene::kIndex); // the character screen writes its count as it goes
        inv().SetInt(ItemsKeys::CharacterOnce, 1);
        if (c.used)
            inv().SetInt(ItemsKeys::AddSlotsUsed, *c.used);
        else
            inv().DeleteKey(ItemsKeys::AddSlotsUsed);
        Load(CharacterScene::kIndex);
        CharacterScene& s = *CharacterScene::Find();
        EXPECT_EQ(s.adPlaces->activeInHierarchy(), c.adShown);
        EXPECT_TRUE(s.buyPlaces->activeInHierarchy());
        if (c.adShown) Tap(s.adPlaces.get());
    }
}

// Back (Escape, a phone's back) closes the open item panel first, as its close button does, and leaves
// for the title only once nothing is open; a close button the tutorial holds keeps its panel.
TEST_F(CharacterSceneTest, BackClosesTheItemPanelBeforeLeavingTheScene) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CombatKeys::Guide, 19);
    inv().AddItem(kSword, 1, 16);
    Load(CharacterScene::kIndex);
    CharacterScene& c = *CharacterScene::Find();
    Tap(c.Place(16));
    eng::GameObject* panel = c.panels.openTab.get();
    ASSERT_TRUE(panel->activeInHierarchy());

    auto* close = Child(panel, "Card/Face/Close")->GetComponent<eng::Button>();
    close->interactable = false;
    EXPECT_TRUE(BackKey::Press());
    he_->Frames(2);
    EXPECT_TRUE(panel->activeInHierarchy()) << "a held close button keeps the panel";
    close->interactable = true;

    EXPECT_TRUE(BackKey::Press());
    he_->Frames(2);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(he_->scenes().ActiveSceneIndex(), CharacterScene::kIndex);
    EXPECT_TRUE(BackKey::Press());
    he_->RunFor(1.0);
    EXPECT_EQ(he_->scenes().ActiveSceneIndex(), 0);
}

} // namespace

namespace {

TEST_F(CharacterSceneTest, TheStatsCardOpensTheAchievementsWithWhatTheGameServiceHolds) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CoreKeys::Languague, 1);
    Load(CharacterScene::kIndex);
    CharacterScene& c = *CharacterScene::Find();
    ASSERT_NE(GameServiceManager::instance, nullptr);
    GameServiceManager::instance->SetAchieve(12); // the 10th kill, earned before the player looks

    Tap(c.achievementsButton->gameObject());
    const AchievementsPanelParts& a = c.achievements;
    ASSERT_TRUE(a.panel->activeInHierarchy());
    // Every achievement a trigger can unlock, in index order; the one without a trigger is left out.
    ASSERT_EQ(a.rows.size(), 60u);
    EXPECT_EQ(a.rows.front()->name, "Achievement0");
    EXPECT_EQ(a.rows.back()->name, "Achievement60");
    for (const auto& row : a.rows)
        EXPECT_NE(row->name, "Achievement18");
    EXPECT_EQ(Child(a.rows[12].get(), "Title")->GetComponent<eng::Text>()->text, "Hunter");
    EXPECT_EQ(a.list->countText->text, "Earned 1 of 60");
    EXPECT_TRUE(a.list->IsEarned(12));
    EXPECT_EQ(Child(a.rows[12].get(), "Icon")->GetComponent<eng::Image>()->sprite, "trophy");
    EXPECT_FALSE(a.list->IsEarned(0));
    EXPECT_EQ(Child(a.rows[0].get(), "Icon")->GetComponent<eng::Image>()->sprite, "padlock");

    // The list is longer than its view and scrolls; closing and opening again asks the service anew.
    const auto* view = a.scroll->GetComponent<eng::RectTransform>();
    EXPECT_GT(a.scroll->content->WorldRect().h, view->WorldRect().h);
    Tap(a.close->gameObject());
    EXPECT_FALSE(a.panel->activeInHierarchy());
    GameServiceManager::instance->SetAchieve(60); // row 59: index 60 sits one up, past the left-out 18
    Tap(c.achievementsButton->gameObject());
    EXPECT_EQ(a.list->countText->text, "Earned 2 of 60");
    EXPECT_TRUE(a.list->IsEarned(59));
}

} // namespace
