// The character screen's places, panels and drag and drop, acted out as the player would.

#include "tests/items/CharacterFixture.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "items/AdMoreSlots.hpp"
#include "items/ArmoryGuide.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/ui/TestInput.hpp"

#include <gtest/gtest.h>

namespace {

using eng::TestInput;

class InventoryTest : public ::testing::Test, public CharacterFixture {
  protected:
    void Open() {
        MakePanels();
        BuildScreen();
        he.Frame();
    }
    BigAmount Gold() { return wallet->GetMoney(); }
};

TEST_F(InventoryTest, OverflowQueueFillsFreedAndBoughtPlacesInOrder) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    FillInventory(ids::Helmet10);
    inv().AddToCache(ids::Weapon5, 1);
    inv().AddToCache(ids::Ring, 1);
    Open();
    EXPECT_EQ(Cache(), (std::vector<int>{ids::Weapon5, ids::Ring}));

    // A sale frees place 9: the front of the queue takes it, the rest keeps waiting.
    Slot(9).ItemOnClick();
    panels.sellPicked->onClick.Invoke();
    EXPECT_EQ(Places()[9], ids::Weapon5);
    EXPECT_EQ(Slot(9).item, &inv().allItems[ids::Weapon5]);
    EXPECT_EQ(Cache(), (std::vector<int>{ids::Ring}));
    EXPECT_EQ(Gold(), BigAmount(100));

    // Five bought places: the waiting ring lands in the first of them, the others stay empty.
    sm->AddInventorySlots();
    ASSERT_EQ(Places().size(), 22u);
    EXPECT_EQ(Places()[17], ids::Ring);
    EXPECT_EQ(Places()[18], 0);
    EXPECT_TRUE(PlaceObject(21)->activeSelf());
    EXPECT_FALSE(PlaceObject(22)->activeSelf());
    EXPECT_TRUE(Cache().empty());
}

TEST_F(InventoryTest, PlacesBoughtForGoldGrowByFiveUntilTheStepsRunOut) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    Open();
    eng::GameObject* offerObj = eng::GameObject::Create("Offer");
    auto* grid = offerObj->AddComponent<eng::GridLayoutGroup>();
    auto* offer = offerObj->AddComponentWith<AdMoreSlots>([&](AdMoreSlots& a) {
        a.strCost = {"100", "300"};
        a.sm = sm;
        a.grid = grid;
    });
    wallet->SetMoney(350);
    he.Frame();
    offer->Buy();
    offer->Buy(); // 250 left, the second step costs 300: refused
    EXPECT_EQ(inv().GetInt(ItemsKeys::CostLevel, 0), 1);
    EXPECT_EQ(Gold(), BigAmount(250));
    wallet->SetMoney(300);
    offer->Buy();
    EXPECT_EQ(Places().size(), 27u); // 10 + 5 + 5 inventory places
    EXPECT_EQ(inv().GetInt(ItemsKeys::CostLevel, 0), 2);
    EXPECT_FALSE(offerObj->activeSelf());
    EXPECT_EQ(grid->padding.bottom, AdMoreSlots::kDonePadding);
    EXPECT_EQ(offer->used, 3 + 2); // two gold purchases on the default of 3
}

TEST_F(InventoryTest, StackSalesPayTheSelectionAndKeepItWithinTheStack) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().AddItem(ids::Potion, 10, 7);
    inv().AddItem(ids::Gem, 3, 8);
    for (int p = 9; p < 17; ++p)
        inv().AddItem(ids::Helmet10, 1, p);
    inv().AddToCache(ids::Weapon5, 1);
    Open();
    ItemSlot& potions = Slot(7);
    potions.ItemOnClick();
    panels.countMinus->onClick.Invoke();
    EXPECT_EQ(potions.count, 1); // at least one
    panels.countPlus->onClick.Invoke();
    panels.countPlus->onClick.Invoke();
    EXPECT_EQ(panels.itemCost1->text, "21");
    panels.sellPicked->onClick.Invoke();
    EXPECT_EQ(Gold(), BigAmount(21));
    EXPECT_EQ(inv().saveData.savedCount[ids::Potion], 7);
    EXPECT_EQ(potions.count, 4);
    EXPECT_EQ(panels.countText1->text, "7");

    // The whole stack of diamonds-for-sale gems: the place empties, refills from the queue, the
    // panel closes and the selection starts again at one.
    ItemSlot& gems = Slot(8);
    gems.count = 9; // left over from a bigger stack this slot showed before
    gems.ItemOnClick();
    EXPECT_EQ(gems.count, 3);
    panels.sellPicked->onClick.Invoke();
    EXPECT_EQ(wallet->GetDiamonds(), BigAmount(6));
    EXPECT_EQ(Places()[8], ids::Weapon5);
    EXPECT_FALSE(panels.openTab2->activeSelf());
    EXPECT_EQ(gems.count, 1);

    // Plus stops at the stack's size.
    potions.ItemOnClick();
    for (int i = 0; i < 10; ++i)
        panels.countPlus->onClick.Invoke();
    EXPECT_EQ(potions.count, 7);
}

TEST(Inventory, FirstVisitTopsUpCopperOreAndDiamondsOnce) {
    struct Case {
        int ore, diamonds, wantOre, wantDiamonds;
    };
    for (const Case c : {Case{30, 800, 30, 800}, Case{10, 100, 24, 550}, Case{0, 549, 24, 550}}) {
        CharacterFixture f;
        if (c.ore) f.inv().AddNoQuestions(ids::Ore, c.ore);
        f.wallet->SetDiamonds(c.diamonds);
        f.MakePanels();
        f.BuildScreen();
        f.he.Frame();
        EXPECT_EQ(f.inv().saveData.savedCount[ids::Ore], c.wantOre) << c.ore;
        EXPECT_EQ(f.wallet->GetDiamonds(), BigAmount(c.wantDiamonds)) << c.ore;
        EXPECT_EQ(f.Slot(7).countText->text, std::to_string(c.wantOre));
        EXPECT_TRUE(f.inv().HasKey(ItemsKeys::CharacterOnce));
    }
}

TEST_F(InventoryTest, WearingFollowsTypeAndLevelByPanelAndByDrag) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CoreKeys::Level, 19);
    inv().AddItem(ids::Helmet20, 1, 7);
    inv().AddItem(ids::Helmet10, 1, 8);
    inv().AddItem(ids::Ring, 1, 9);
    Open();
    // Level 20 at 19: the wear button does nothing and a drop onto the helmet place snaps back.
    Slot(7).ItemOnClick();
    panels.pickBtn->onClick.Invoke();
    TestInput::Drag(PlaceObject(7), PlaceObject(0), 8, &he.engine());
    EXPECT_EQ(Places()[0], 0);
    EXPECT_EQ(Places()[7], ids::Helmet20);
    EXPECT_EQ(Slot(7).itemIcon->gameObject()->parent(), PlaceObject(7));
    // The ring dropped on the helmet place: wrong type.
    TestInput::Drag(PlaceObject(9), PlaceObject(0), 8, &he.engine());
    EXPECT_EQ(Places()[9], ids::Ring);
    EXPECT_FALSE(audio->Heard("Wear"));

    // The level-10 helmet dragged onto its place is worn; the sheet and the combat keys follow.
    TestInput::Drag(PlaceObject(8), PlaceObject(0), 8, &he.engine());
    EXPECT_EQ(Places()[0], ids::Helmet10);
    EXPECT_EQ(Places()[8], 0);
    EXPECT_TRUE(audio->Heard("Wear"));
    EXPECT_EQ(inv().GetString(CombatKeys::HpArmor, ""), "30");
    EXPECT_EQ(Slot(8).itemIcon->gameObject()->parent(), PlaceObject(8));

    // The ring worn from its panel.
    Slot(9).ItemOnClick();
    panels.pickBtn->onClick.Invoke();
    EXPECT_EQ(Places()[5], ids::Ring);
    EXPECT_EQ(Places()[9], 0);
    EXPECT_EQ(inv().GetInt(CombatKeys::AccurArmor, 0), 5);

    // Two inventory places trade contents by drag.
    TestInput::Drag(PlaceObject(7), PlaceObject(12), 8, &he.engine());
    EXPECT_EQ(Places()[12], ids::Helmet20);
    EXPECT_EQ(Places()[7], 0);
}

TEST_F(InventoryTest, WornItemsComeOffOrExchangeOnlyWithWhatThePlayerMayWear) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CoreKeys::Level, 10);
    inv().AddItem(ids::Weapon5, 1, 4);
    inv().AddItem(ids::Helmet10, 1, 0);
    inv().AddItem(ids::Weapon12, 1, 7);
    Open();
    EXPECT_EQ(inv().GetString(CombatKeys::DmgArmor, ""), "40");
    // A level-12 weapon at level 10: refused, silently.
    TestInput::Drag(PlaceObject(4), PlaceObject(7), 8, &he.engine());
    EXPECT_EQ(Places()[4], ids::Weapon5);
    EXPECT_EQ(Places()[7], ids::Weapon12);
    EXPECT_FALSE(audio->Heard("UnWear"));
    // The helmet dragged to an empty place comes off.
    TestInput::Drag(PlaceObject(0), PlaceObject(8), 8, &he.engine());
    EXPECT_EQ(Places()[0], 0);
    EXPECT_EQ(Places()[8], ids::Helmet10);
    EXPECT_TRUE(audio->Heard("UnWear"));
    EXPECT_EQ(Equip(0).itemIcon->sprite, "empty-0");
    EXPECT_EQ(inv().GetString(CombatKeys::HpArmor, ""), "0");
    // Dragging an empty equipment place does nothing.
    TestInput::Drag(PlaceObject(0), PlaceObject(9), 8, &he.engine());
    EXPECT_EQ(Places()[9], 0);
}

TEST_F(InventoryTest, OnlyAPiecePutOnFinishesTheWearingLineOfTheArmoryConversation) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CoreKeys::Level, 10);
    inv().SetInt(CombatKeys::Guide, 18);
    inv().SetInt(ItemsKeys::Step, 2);
    inv().AddItem(ids::Helmet10, 1, 0);
    inv().AddItem(ids::Ring, 1, 7);
    inv().AddItem(ids::Weapon5, 1, 8);
    int worn = 0;
    const eng::ScopedListener listening = ArmoryGuideLineDone().Listen([&](ArmoryGuideAction a) {
        EXPECT_EQ(a, ArmoryGuideAction::Worn);
        ++worn;
    });
    Open();
    EXPECT_EQ(worn, 0) << "filling the slots as the screen opens is not wearing";
    TestInput::Drag(PlaceObject(0), PlaceObject(9), 8, &he.engine());
    EXPECT_EQ(Places()[9], ids::Helmet10);
    EXPECT_EQ(worn, 0) << "taking a piece off";
    Slot(7).ItemOnClick();
    panels.pickBtn->onClick.Invoke();
    EXPECT_EQ(Places()[5], ids::Ring);
    EXPECT_EQ(worn, 1);
    // At another line of the conversation, wearing says nothing.
    inv().SetInt(ItemsKeys::Step, 1);
    TestInput::Drag(PlaceObject(8), PlaceObject(4), 8, &he.engine());
    EXPECT_EQ(Places()[4], ids::Weapon5);
    EXPECT_EQ(worn, 1);
}

TEST_F(InventoryTest, SellingAWornRingPaysAndTakesItsStatsOff) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().AddItem(ids::Ring, 1, 5);
    Open();
    EXPECT_EQ(inv().GetInt(CombatKeys::CritMultArmor, 0), 20);
    Equip(5).OnViewStats();
    Equip(5).sellWeared = panels.sellPicked; // the worn-item panel's sell button
    Equip(5).OnViewStats();
    panels.sellPicked->onClick.Invoke();
    EXPECT_EQ(Places()[5], 0);
    EXPECT_EQ(Gold(), BigAmount(70));
    EXPECT_EQ(inv().GetInt(CombatKeys::AccurArmor, 0), 0);
    EXPECT_EQ(inv().GetInt(CombatKeys::CritMultArmor, 0), 0);
    EXPECT_TRUE(audio->Heard("Sell"));
    // Pressing the now empty place opens nothing and sells nothing.
    Equip(5).OnViewStats();
    EXPECT_EQ(Gold(), BigAmount(70));
}

TEST_F(InventoryTest, AQueuedStackWhoseIdFoundAPlaceMeanwhileIsNotShownTwice) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    FillInventory(ids::Helmet10);
    inv().AddNoQuestions(ids::Iron, 4); // no place: queued with its count
    inv().AddNoQuestions(ids::Weapon5, 1);
    inv().SubItem(ids::Helmet10, 1);    // a place frees while the screen is closed
    inv().AddNoQuestions(ids::Iron, 1); // the same ore finds that place: 5 in one stack
    Open();
    // Another sale frees a place: the queued ore id is already shown, the weapon behind it comes in.
    Slot(12).ItemOnClick();
    panels.sellPicked->onClick.Invoke();
    int ironPlaces = 0;
    for (int id : Places())
        ironPlaces += id == ids::Iron;
    EXPECT_EQ(ironPlaces, 1);
    EXPECT_EQ(inv().saveData.savedCount[ids::Iron], 5);
    EXPECT_EQ(Places()[12], ids::Weapon5);
    EXPECT_TRUE(Cache().empty());
}

} // namespace
