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
    EXPECT_EQ(Child(third->gameObject(), "Lock/Level")->GetComponent<eng::Text>()->text, "From level 160");
    // The price of a locked offer waits for its level; an open one shows it.
    EXPECT_FALSE(Child(third->gameObject(), "Price")->activeSelf());
    EXPECT_FALSE(Child(third->gameObject(), "Coin")->activeSelf());
    EXPECT_TRUE(Child(s.OfferOf(ItemIds::FirstHelper)->gameObject(), "Price")->activeSelf());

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
    he_->Frame();
    EXPECT_NE(s.panel.itemIcon->sprite, locked->picture->sprite) << "the locked offer is not pressed";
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

TEST_F(ShopSceneTest, ADailyOfferSellsOutUntilNineShowsItsCountdownAndAnAdRestocksItOnce) {
    SetWallet(0, 10000);
    he_->clock().SetLocalNow(eng::DateTime::FromParts(2026, 4, 10, 8, 30, 0, eng::DateTimeKind::Local));
    Load(ShopScene::kIndex);
    ShopScene& s = *ShopScene::Find();
    Tap(s.tabs[3]->gameObject());
    Item* keys = s.OfferOf(ItemIds::Key);
    const ShopOffers::Daily daily = s.DailyOf(ItemIds::Key);
    ASSERT_TRUE(daily.counter && daily.ad && daily.adShown);
    eng::GameObject* wait = Child(keys->gameObject(), "Wait");
    const int canBuy = daily.counter->canBuy;
    auto buyOut = [&] {
        for (int i = 0; i < canBuy; ++i) {
            ASSERT_FALSE(wait->activeSelf()) << i;
            Tap(keys->gameObject());
            Tap(s.panel.btn->gameObject());
            Tap(s.panel.bought.get());
        }
    };

    // Sold out at 08:30: closed until 09:00 today, the countdown on the card, the panel let go.
    buyOut();
    EXPECT_EQ(ItemPlaces::Held(ItemIds::Key), canBuy);
    ASSERT_TRUE(wait->activeInHierarchy());
    EXPECT_GT(daily.counter->SecondsLeft(), 29 * 60);
    EXPECT_LE(daily.counter->SecondsLeft(), 30 * 60);
    EXPECT_EQ(Child(wait, "Time")->GetComponent<eng::Text>()->text,
              WhaitUntilBuy::TextToTime(daily.counter->SecondsLeft()));
    EXPECT_EQ(eng::TestInput::Tap(keys->gameObject())->name, "Wait") << "the overlay takes the card's taps";
    he_->Frame();
    EXPECT_EQ(s.panel.btn->onClick.ListenerCount(), 0u);

    // The ad button asks first; "no" keeps the lock, "watch" restocks the offer.
    Tap(daily.ad->gameObject());
    ASSERT_TRUE(s.panel.adUnlock->activeInHierarchy());
    Tap(Child(s.panel.adUnlock.get(), "Card/Face/No"));
    EXPECT_FALSE(s.panel.adUnlock->activeInHierarchy());
    EXPECT_TRUE(daily.counter->locked());
    Tap(daily.ad->gameObject());
    Tap(s.panel.adYes->gameObject());
    EXPECT_FALSE(s.panel.adUnlock->activeInHierarchy());
    EXPECT_FALSE(wait->activeSelf());
    EXPECT_EQ(inv().GetInt(SaveKey{daily.counter->name + "Used"}, 0), 1);

    // Sold out again: the ad was this lock's one, so its button is gone until a lock runs out by itself.
    buyOut();
    EXPECT_EQ(ItemPlaces::Held(ItemIds::Key), 2 * canBuy);
    ASSERT_TRUE(wait->activeInHierarchy());
    EXPECT_FALSE(daily.ad->gameObject()->activeSelf());

    // Closed and opened again after 09:00: restocked, the count from zero, the ad button back for the
    // next lock.
    he_->RunFor(StoreAutoSave::kPause + 1.0);
    Open();
    he_->clock().SetLocalNow(eng::DateTime::FromParts(2026, 4, 10, 9, 0, 5, eng::DateTimeKind::Local));
    Load(ShopScene::kIndex);
    ShopScene& again = *ShopScene::Find();
    Tap(again.tabs[3]->gameObject());
    const ShopOffers::Daily next = again.DailyOf(ItemIds::Key);
    EXPECT_FALSE(next.counter->locked());
    EXPECT_EQ(next.counter->count, 0);
    EXPECT_FALSE(inv().HasKey(SaveKey{next.counter->name + "Used"}));
    EXPECT_FALSE(Child(again.OfferOf(ItemIds::Key)->gameObject(), "Wait")->activeSelf());
}

TEST_F(ShopSceneTest, AfterOneAdRestockTheOtherDailyOffersAdsRestNinetySecondsOfGameTimeAndSaySo) {
    SetWallet(0, 100000);
    inv().SetInt(CoreKeys::Level, 700); // every chest open
    Load(ShopScene::kIndex);
    ShopScene& s = *ShopScene::Find();
    Tap(s.tabs[3]->gameObject());
    ASSERT_GE(s.dailyOffers.size(), 2u);
    for (const ShopOffers::Daily& d : s.dailyOffers) {
        d.counter->StartTimeCount();
        he_->Frame();
        ASSERT_TRUE(d.ad->gameObject()->activeInHierarchy()) << d.counter->name;
    }
    const ShopOffers::Daily& first = s.dailyOffers[0];
    const ShopOffers::Daily& second = s.dailyOffers[1];
    Tap(first.ad->gameObject());
    Tap(s.panel.adYes->gameObject());
    ASSERT_FALSE(first.counter->locked());

    // A pause of the game does not count; 90 seconds of running game time do.
    eng::Time::SetTimeScale(0.0f);
    he_->RunFor(200.0);
    eng::Time::SetTimeScale(1.0f);
    Tap(second.ad->gameObject());
    EXPECT_FALSE(s.panel.adUnlock->activeInHierarchy());
    ASSERT_TRUE(s.panel.adWait->activeInHierarchy());
    Tap(Child(s.panel.adWait.get(), "Card/Face/Ok"));
    EXPECT_TRUE(second.counter->locked());
    he_->RunFor(91.0);
    Tap(second.ad->gameObject());
    Tap(s.panel.adYes->gameObject());
    EXPECT_FALSE(second.counter->locked());
}

} // namespace
