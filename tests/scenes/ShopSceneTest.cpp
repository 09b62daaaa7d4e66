// The shop and the armory, played headless on the real scenes through the pointer routing a finger uses:
// every section and control is in reach, purchases pay and land in the inventory, refusals for gold,
// level and holding limits say why and take nothing, and the armory wears what it sold.

#include "scenes/ShopScene.hpp"
#include "scenes/ArmoryScene.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/StoreAutoSave.hpp"
#include "items/ItemPlaces.hpp"
#include "items/ItemsKeys.hpp"
#include "items/ShopReload.hpp"
#include "platform/engine/Find.hpp"
#include "tests/scenes/GameSceneFixture.hpp"

#include <gtest/gtest.h>

namespace {

class ShopSceneTest : public GameSceneFixture {
  protected:
    ShopSceneTest() {
        inv().SetInt(ItemsKeys::FirstForge, 1);
        inv().SetInt(CoreKeys::Languague, 1);
    }
    BigAmount Gold() { return BigAmount::Parse(inv().GetString(SaveKey{"Money"}, "0")); }
    BigAmount Diamonds() { return BigAmount::Parse(inv().GetString(SaveKey{"Diamonds"}, "0")); }
    void SetWallet(int gold, int diamonds) {
        inv().SetString(SaveKey{"Money"}, std::to_string(gold));
        inv().SetString(SaveKey{"Diamonds"}, std::to_string(diamonds));
    }
    std::string Stored() { return inv().prefs().GetString(InventorySaver::kRecordKey, ""); }
    eng::GameObject* Ok(const eng::Ref<eng::GameObject>& notice) {
        return Child(notice.get(), "Card/Face/Ok");
    }
};

TEST_F(ShopSceneTest, EverySectionAndControlIsInReachAndAPurchaseIsStoredAtOnce) {
    SetWallet(100000, 100);
    inv().SetInt(CoreKeys::Level, 12);
    Load(ShopScene::kIndex);
    ShopScene& s = *ShopScene::Find();
    ASSERT_TRUE(s.homeButton && s.homeButton->activeInHierarchy());
    for (const char* tag : {"AM", "MS", "GM"})
        EXPECT_NE(eng::FindWithTag(tag), nullptr) << tag;
    EXPECT_NE(ShopReload::shopRel, nullptr);

    // Every section opens from its tab and shows its offers; the locked ones show their level.
    const std::size_t counts[] = {7, 4, 4, 10};
    for (int sec = 0; sec < ShopScene::kSections; ++sec) {
        Tap(s.tabs[static_cast<std::size_t>(sec)]->gameObject());
        EXPECT_TRUE(s.sections[static_cast<std::size_t>(sec)]->activeInHierarchy());
        ASSERT_EQ(s.offers[static_cast<std::size_t>(sec)].size(), counts[sec]);
        for (const auto& offer : s.offers[static_cast<std::size_t>(sec)]) {
            eng::GameObject* lock = Child(offer->gameObject(), "Lock");
            if (lock->activeSelf()) continue; // locked: the lock takes the tap
            Tap(offer->gameObject());
            EXPECT_EQ(s.panel.itemIcon->sprite, offer->picture->sprite);
        }
    }
    EXPECT_FALSE(Child(s.OfferOf(ItemIds::FirstHelper)->gameObject(), "Lock")->activeSelf());
    Item* third = s.OfferOf(ItemIds::FirstHelper + 2);
    EXPECT_TRUE(Child(third->gameObject(), "Lock")->activeSelf());
    EXPECT_EQ(Child(third->gameObject(), "Lock/Level")->GetComponent<eng::Text>()->text, "From level 50");

    // A damage potion through the offer and the buy button: paid, in the inventory, stored at once.
    Tap(s.tabs[1]->gameObject());
    Item* potion = s.OfferOf(ItemIds::DamagePotion);
    Tap(potion->gameObject());
    const std::string before = Stored();
    Tap(s.panel.btn->gameObject());
    EXPECT_EQ(ItemPlaces::Held(ItemIds::DamagePotion), 1);
    EXPECT_EQ(Gold(), BigAmount(100000) - potion->cost);
    EXPECT_TRUE(s.panel.bought->activeInHierarchy());
    EXPECT_NE(Stored(), before);
    Tap(s.panel.bought.get());
    EXPECT_FALSE(s.panel.bought->activeInHierarchy());

    // The key for an ad: granted, counted on the key offer, then cooling down.
    Tap(s.tabs[3]->gameObject());
    ASSERT_EQ(s.adOffers.size(), 1u);
    Tap(s.adOffers[0]->gameObject());
    EXPECT_EQ(ItemPlaces::Held(ItemIds::Key), 1);
    EXPECT_EQ(s.OfferOf(ItemIds::Key)->countText->text, "1");
    EXPECT_FALSE(s.adOffers[0]->GetComponent<eng::Button>()->interactable);
}

TEST_F(ShopSceneTest, RefusalsForGoldDiamondsLimitsAndLevelSayWhyAndTakeNothing) {
    SetWallet(10, 100);
    Load(ShopScene::kIndex);
    ShopScene& s = *ShopScene::Find();
    const std::vector<int> places = [&] {
        std::vector<int> v;
        for (int p = 0; p < inv().saveData.savedItems.Count(); ++p)
            v.push_back(inv().saveData.savedItems[p]);
        return v;
    }();

    Tap(s.tabs[1]->gameObject());
    Tap(s.OfferOf(ItemIds::HealthPotion)->gameObject());
    Tap(s.panel.btn->gameObject());
    EXPECT_TRUE(s.panel.noGold->activeInHierarchy());
    Tap(Ok(s.panel.noGold));

    Tap(s.tabs[2]->gameObject());
    Tap(s.OfferOf(ItemIds::FirstHelper)->gameObject());
    Tap(s.panel.btn->gameObject());
    EXPECT_TRUE(s.panel.noDiamonds->activeInHierarchy());
    Tap(Ok(s.panel.noDiamonds));
    // A locked helper cannot even be pressed.
    Item* locked = s.OfferOf(ItemIds::FirstHelper + 3);
    eng::GameObject* hit = eng::TestInput::Tap(locked->gameObject());
    EXPECT_EQ(hit, Child(locked->gameObject(), "Lock"));
    EXPECT_EQ(Gold(), BigAmount(10));
    EXPECT_EQ(Diamonds(), BigAmount(100));
    EXPECT_EQ(ItemPlaces::Held(ItemIds::HealthPotion), 0);
    EXPECT_EQ(ItemPlaces::Held(ItemIds::FirstHelper), 0);

    // A hired helper: the offer is closed and a second press is refused before any payment.
    SetWallet(10, 1000);
    Tap(s.OfferOf(ItemIds::FirstHelper)->gameObject());
    Tap(s.panel.btn->gameObject());
    EXPECT_EQ(ItemPlaces::Held(ItemIds::FirstHelper), 1);
    Tap(s.panel.bought.get());
    Tap(s.panel.btn->gameObject());
    EXPECT_TRUE(s.panel.atLimit->activeInHierarchy());
    EXPECT_EQ(Diamonds(), BigAmount(1000) - s.OfferOf(ItemIds::FirstHelper)->cost);
    std::vector<int> now;
    for (int p = 0; p < inv().saveData.savedItems.Count(); ++p)
        now.push_back(inv().saveData.savedItems[p]);
    EXPECT_EQ(now, places) << "the helper took no place";
}

TEST_F(ShopSceneTest, ThePotionPackGivesOneHealthAndOneDamagePotionForAnAdThenRests) {
    Load(ShopScene::kIndex);
    ShopScene& s = *ShopScene::Find();
    Tap(s.tabs[1]->gameObject());
    ASSERT_TRUE(s.potionPack && s.potionPack->gameObject()->activeInHierarchy());
    EXPECT_EQ(Child(s.potionPack->gameObject(), "Name")->GetComponent<eng::Text>()->text, "Potion pack");

    Tap(s.potionPack->gameObject());
    EXPECT_EQ(ItemPlaces::Held(ItemIds::HealthPotion), 1);
    EXPECT_EQ(ItemPlaces::Held(ItemIds::DamagePotion), 1);
    EXPECT_TRUE(s.panel.bought->activeInHierarchy());
    Tap(s.panel.bought.get());
    // Resting: the button is locked and a press grants nothing more.
    EXPECT_FALSE(s.potionPack->GetComponent<eng::Button>()->interactable);
    Tap(s.potionPack->gameObject());
    EXPECT_EQ(ItemPlaces::Held(ItemIds::HealthPotion), 1);

    // The rest lasts four hours of wall time, also across a restart once the grant is stored.
    he_->RunFor(StoreAutoSave::kPause + 1.0);
    const eng::DateTime pressed = he_->clock().LocalNow();
    Open();
    he_->clock().SetLocalNow(pressed.AddSeconds(3.9 * 3600.0));
    Load(ShopScene::kIndex);
    ShopScene& again = *ShopScene::Find();
    Tap(again.tabs[1]->gameObject());
    EXPECT_FALSE(again.potionPack->GetComponent<eng::Button>()->interactable);
    // The last six minutes run out while the game is open.
    he_->RunFor(0.1 * 3600.0 + 1.0, 0.5);
    EXPECT_TRUE(again.potionPack->GetComponent<eng::Button>()->interactable);
}

TEST_F(ShopSceneTest, ArmorySellsTheGearOfTheLevelAndWearsItThroughItsPlace) {
    SetWallet(100000, 0);
    Load(ArmoryScene::kIndex);
    ArmoryScene& a = *ArmoryScene::Find();
    ASSERT_TRUE(a.homeButton && a.homeButton->activeInHierarchy());
    for (int t = 0; t < kTypeCount; ++t) {
        ASSERT_TRUE(a.now[static_cast<std::size_t>(t)]) << t;
        EXPECT_TRUE(a.equip[static_cast<std::size_t>(t)]->gameObject()->activeInHierarchy());
        EXPECT_LE(inv().allItems[static_cast<std::size_t>(a.now[static_cast<std::size_t>(t)]->id)].level, 0);
        ASSERT_TRUE(a.next[static_cast<std::size_t>(t)]);
        EXPECT_TRUE(Child(a.next[static_cast<std::size_t>(t)]->gameObject(), "Lock")->activeSelf());
    }

    // Buy the sword and put it on from the pop-up: worn, stored and counted by the stats sheet.
    Item* sword = a.now[static_cast<std::size_t>(Type::Weapon)].get();
    Tap(sword->gameObject());
    Tap(a.panel.btn->gameObject());
    ASSERT_TRUE(a.panel.bought->activeInHierarchy());
    const int place = ItemPlaces::Holding(sword->id);
    EXPECT_GE(place, 7);
    Tap(a.wearButton.get());
    EXPECT_EQ(ItemPlaces::Get(static_cast<int>(Type::Weapon)), sword->id);
    EXPECT_EQ(ItemPlaces::Get(place), 0);
    EXPECT_EQ(inv().GetString(CombatKeys::DmgArmor, ""),
              inv().allItems[static_cast<std::size_t>(sword->id)].stats.damage);
    EXPECT_FALSE(a.panel.bought->activeInHierarchy());
    // The worn sword's panel opens from its place.
    Tap(a.equip[static_cast<std::size_t>(Type::Weapon)]->gameObject());
    EXPECT_TRUE(a.equip[static_cast<std::size_t>(Type::Weapon)]->panel->activeInHierarchy());

    // Out of gold: the refusal, nothing taken; the 30-second save point stores the worn sword.
    SetWallet(1, 0);
    Tap(Child(a.equip[0]->panel.get(), "Card/Face/Close"));
    Tap(a.now[0]->gameObject());
    Tap(a.panel.btn->gameObject());
    EXPECT_TRUE(a.panel.noGold->activeInHierarchy());
    EXPECT_EQ(ItemPlaces::Holding(a.now[0]->id), -1);
    const int swordId = sword->id;
    he_->RunFor(31.0);
    Open();
    EXPECT_EQ(ItemPlaces::Get(static_cast<int>(Type::Weapon)), swordId);
}

} // namespace
