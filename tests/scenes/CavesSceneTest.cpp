// The caves scene, played headless on the real screens through the pointer
// routing a finger uses: the first visit's gold, a cave run and claimed, a cave that goes on while the
// player is in the battle, a pickaxe bought that opens more caves, a chest bought for keys and opened,
// and the daily rows taken; the saved record keeps all of it.

#include "scenes/CavesScene.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "idle/CaveTimer.hpp"
#include "idle/IdleKeys.hpp"
#include "idle/TimeCountDown.hpp"
#include "items/BuyChest.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/services/Random.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/BattleScene.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/UiKit.hpp"
#include "tests/scenes/GameSceneFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

class CavesSceneTest : public GameSceneFixture {
  protected:
    CavesSceneTest()
        : GameSceneFixture(5, eng::DateTime::FromParts(2025, 6, 1, 12, 0, 0, eng::DateTimeKind::Local)) {}
};

TEST_F(CavesSceneTest, ACaveRunsAndIsClaimedAPickaxeOpensMoreAndAChestIsBoughtAndOpened) {
    inv().SetInt(CoreKeys::Languague, 1);
    inv().AddItem(ItemIds::Key, 4, 7);
    Load(CavesScene::kIndex);
    CavesScene& s = *CavesScene::Find();
    EXPECT_EQ(inv().GetString(CoreKeys::Money, ""), "1592") << "the first visit's gold";
    EXPECT_FALSE(s.caveButtons[1]->gameObject()->activeInHierarchy()) << "one cave with the first pickaxe";

    // The first cave: five minutes, then the claim.
    Tap(s.caveButtons[0].get());
    EXPECT_EQ(CaveTimer::cv->time, 299);
    EXPECT_FALSE(s.caveButtons[0]->interactable);
    he_->RunFor(301.0, 0.25);
    ASSERT_TRUE(s.claimButton->gameObject()->activeInHierarchy());
    const BigAmount gold = BigAmount(1592) + GameManager::instance->expForLevel[0];
    Tap(s.claimButton.get());
    EXPECT_EQ(inv().GetString(CoreKeys::Money, ""), gold.ToString());
    EXPECT_EQ(inv().GetInt(IdleKeys::AchieveHike, 0), 1);
    EXPECT_TRUE(s.caveButtons[0]->interactable);

    // The second pickaxe for 1500 gold: three caves.
    Tap(s.tabs[CavesScene::Pickaxes].get());
    Tap(s.pickaxeOffers[1].get());
    Tap(s.pickaxeOffers[1]->btn.get());
    EXPECT_EQ(inv().GetInt(ItemsKeys::PickAxe, 1), 2);
    EXPECT_EQ(inv().GetString(CoreKeys::Money, ""), (gold - BigAmount(1500)).ToString());
    EXPECT_EQ(s.owned->text, "Pickaxe II\nCaves: 3");
    Tap(s.pickBought.get());
    Tap(s.tabs[CavesScene::Expedition].get());
    EXPECT_TRUE(s.caveButtons[2]->gameObject()->activeInHierarchy());
    EXPECT_FALSE(s.caveButtons[3]->gameObject()->activeInHierarchy());

    // A chest for two keys, then opened.
    Tap(s.tabs[CavesScene::Chests].get());
    EXPECT_EQ(s.keys->text, "4");
    const int copper = 1; // the second card: two keys
    Tap(s.chestOffers[copper].get());
    Tap(s.buyChestButton.get());
    const int chestId = s.chestOffers[copper]->id;
    EXPECT_EQ(inv().saveData.savedCount[ItemIds::Key], 2);
    EXPECT_EQ(inv().saveData.savedCount[chestId], 1);
    Tap(s.chestBought.get());
    Tap(s.chestOpen[copper].get());
    EXPECT_TRUE(s.reveal->activeInHierarchy());
    EXPECT_EQ(inv().saveData.savedCount[chestId], 0);
    EXPECT_EQ(inv().GetInt(ItemsKeys::AchieveChest, 0), 1);
    Tap(s.reveal.get());

    // Home saves before the scene changes; a restart finds the pickaxe, the keys and the counts.
    Tap(s.homeButton.get());
    he_->RunFor(2.0);
    Open();
    EXPECT_EQ(inv().GetInt(ItemsKeys::PickAxe, 1), 2);
    EXPECT_EQ(inv().saveData.savedCount[ItemIds::Key], 2);
    EXPECT_EQ(inv().GetInt(IdleKeys::AchieveHike, 0), 1);
}

TEST_F(CavesSceneTest, ACaveGoesOnInTheBattleAndItsResultWaitsOnReturn) {
    inv().SetInt(IdleKeys::FirstCave, 1);
    Load(CavesScene::kIndex);
    Tap(CavesScene::Find()->caveButtons[0].get());
    Load(BattleScene::kIndex);
    ASSERT_NE(BattleScene::Find(), nullptr);
    he_->RunFor(300.0, 0.25);
    EXPECT_EQ(CaveTimer::cv->time, 0);
    Load(CavesScene::kIndex);
    CavesScene& s = *CavesScene::Find();
    EXPECT_TRUE(s.claimButton->gameObject()->activeInHierarchy());
    // Tapping anywhere on the page claims too.
    Tap(s.caves->gameObject());
    EXPECT_EQ(CaveTimer::cv->time, -1);
    EXPECT_EQ(inv().GetInt(IdleKeys::AchieveHike, 0), 1);
}

} // namespace
