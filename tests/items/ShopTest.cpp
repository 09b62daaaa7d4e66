// The shop's offers, the ad offer, the first-visit top-up, the ad-unlock lock, the purchase pop-up and
// the level locks, acted out as the player would on the headless engine.

#include "tests/items/CharacterFixture.hpp"

#include "combat/CombatKeys.hpp"
#include "core/AchievementSignal.hpp"
#include "core/ContentFile.hpp"
#include "core/CoreKeys.hpp"
#include "items/ArmoryGuide.hpp"
#include "items/BuyEffect.hpp"
#include "items/DisableIfLevelLower.hpp"
#include "items/Item.hpp"
#include "items/ItemPlaces.hpp"
#include "items/ItemsKeys.hpp"
#include "items/LockForLevel.hpp"
#include "items/RemoveAllListeners.hpp"
#include "items/ShopAdButton.hpp"
#include "items/ShopContent.hpp"
#include "items/ShopOnce.hpp"
#include "items/ShopReload.hpp"
#include "items/WhaitUntilBuy.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Time.hpp"
#include "tests/core/FakeAdGateway.hpp"

#include <gtest/gtest.h>

namespace {

constexpr int kHelper = ItemIds::FirstHelper + 2; // the third helper: achievement 6

// Builds one detail panel, one buy button and one set of notices, which all offers of a test share
// as they do in a shop. The offer pressed last is the one the buy button serves.
class ShopTest : public ::testing::Test, public CharacterFixture {
  protected:
    ShopTest() {
        // The table is replaced by 20 rows, for levels 0 to 19, so that prices by level can be
        // worked out by hand.
        table->mobGoldForLevel.clear();
        for (int l = 0; l < 20; ++l)
            table->mobGoldForLevel.emplace_back(10 + l); // level 10 pays 20
        eng::GameObject* panel = eng::GameObject::Create("Detail");
        auto text = [&](const char* name) { return Add<eng::Text>(eng::GameObject::Create(name, panel)); };
        nameText = text("Name");
        descriptionText = text("Description");
        costText = text("Cost");
        buyIcon = Add<eng::Image>(eng::GameObject::Create("BuyIcon", panel));
        itemIcon = Add<eng::Image>(eng::GameObject::Create("ItemIcon", panel));
        btn = eng::GameObject::Create("Buy", panel)->AddComponent<eng::Button>();
        buyEffect = Notice("BuyEffect");
        // The order matters: the tests read the bought item's picture as child 2.
        for (const char* child : {"Card", "Caption", "Picture"})
            Add<eng::Image>(eng::GameObject::Create(child, buyEffect));
        noSlots = Notice("NoSlots");
        noMoney = Notice("NoMoney");
        atLimit = Notice("AtLimit");
    }
    // Notices start hidden, so an active one proves that the code under test showed it.
    eng::GameObject* Notice(const char* name) {
        eng::GameObject* obj = eng::GameObject::Create(name);
        obj->SetActive(false);
        return obj;
    }

    // An offer as the shop builds it; it starts on the next frame.
    Item* Offer(int id, const std::string& price, int mult = 1, bool diamonds = false,
                int maxItems = INT_MAX) {
        eng::GameObject* obj = eng::GameObject::Create("Offer" + std::to_string(id));
        // The sprite carries the id, so a test can tell whose picture reached the panel or the
        // pop-up.
        Add<eng::Image>(obj)->sprite = "offer-" + std::to_string(id);
        eng::Text* count = Add<eng::Text>(eng::GameObject::Create("Count", obj));
        eng::Text* price_ = Add<eng::Text>(eng::GameObject::Create("Price", obj));
        Item* offer = obj->AddComponentWith<Item>([&](Item& it) {
            it.id = id;
            it.itemCost = price;
            it.mult = mult;
            it.diamonds = diamonds;
            it.maxItems = maxItems;
            it.countText = count;
            it.priceText = price_;
            it.nameText = nameText;
            it.descriptionText = descriptionText;
            it.costText = costText;
            it.buyIcon = buyIcon;
            it.itemIcon = itemIcon;
            it.btn = btn;
            it.buyEffect = buyEffect;
            it.noSlotsExeption = noSlots;
            it.noMoneyExeption = noMoney;
            it.maxExeption = atLimit;
            it.ms = wallet;
        });
        // Runs the offer's start, after which its price and texts are ready to read. Saves and
        // level must therefore be set before calling Offer.
        he.Frame();
        return offer;
    }
    // Press the offer, then its buy button.
    void Buy(Item* offer) {
        // Fills the panel and binds the shared button to this offer; nothing is paid until the
        // button is pressed.
        offer->AddFunc();
        btn->onClick.Invoke();
    }
    int Held(int id) { return ItemPlaces::Held(id); }
    // Hides the pop-up along with the refusals, so that the next press shows its own outcome.
    void CloseNotices() {
        for (eng::GameObject* n : {noSlots, noMoney, atLimit, buyEffect})
            n->SetActive(false);
    }

  public:
    // Public because a test takes pointers such as &ShopTest::noMoney. C++ does not let a derived
    // test class form such a pointer to a protected member through the base's name.
    eng::Text *nameText, *descriptionText, *costText;
    eng::Image *buyIcon, *itemIcon;
    eng::Button* btn;
    eng::GameObject *buyEffect, *noSlots, *noMoney, *atLimit;
};

// A gold price of "0" or one that cannot be read falls back to mult times the monster gold of the
// player's level. At level 5000 the last row, 29, gives 3 x 29 = 87, and "junk" at level 1 gives 2
// x 11 = 22.
TEST_F(ShopTest, PriceIsConfiguredOrByLevelForGoldAndFixedForDiamonds) {
    struct Case {
        const char* itemCost;
        int mult;
        bool diamonds;
        int level;
        const char* expected;
    };
    const Case cases[] = {
        {"0", 3, false, 10, "60"},                              // 3 x the gold of a level-10 monster
        {"0", 3, false, 5000, "87"},                            // a level beyond the table takes its last row
        {"0", 3, true, 10, "0"},                                // a diamond offer keeps its price, even 0
        {"250", 3, false, 10, "250"}, {"-40", 1, true, 0, "0"}, // a negative price never pays the buyer
        {"junk", 2, false, 1, "22"},
    };
    for (const Case& c : cases) {
        // The level goes in first, because the offer works out its cost when it starts.
        inv().SetInt(CoreKeys::Level, c.level);
        Item* offer = Offer(ids::Potion, c.itemCost, c.mult, c.diamonds);
        EXPECT_EQ(offer->cost.ToString(), c.expected) << c.itemCost << " at level " << c.level;
    }
}

TEST_F(ShopTest, BuyingPaysPutsTheItemInItsStackAndShowsThePopUp) {
    inv().SetInt(CoreKeys::Level, 10);
    wallet->SetMoney(BigAmount(100));
    // Two potions at place 9 before the offer is built: the purchase must join this stack and not
    // take a new place.
    inv().AddItem(ids::Potion, 2, 9);
    // The factor 3 raises the price, 3 x 20 = 60, but not the amount: the stack grows from 2 to 3.
    Item* offer = Offer(ids::Potion, "0", 3);
    EXPECT_EQ(offer->countText->text, "2");
    EXPECT_EQ(offer->priceText->text, "60");

    offer->AddFunc();
    EXPECT_EQ(costText->text, "60");
    EXPECT_EQ(itemIcon->sprite, "offer-101");
    EXPECT_EQ(buyIcon->sprite, "coins");
    btn->onClick.Invoke();
    EXPECT_EQ(wallet->GetMoney(), BigAmount(40));
    EXPECT_EQ(Places()[9], ids::Potion);
    EXPECT_EQ(Held(ids::Potion), 3);
    EXPECT_EQ(offer->countText->text, "3");
    EXPECT_TRUE(buyEffect->activeSelf());
    // The pop-up shows the offer's own picture in its third child.
    EXPECT_EQ(buyEffect->GetChild(2)->GetComponent<eng::Image>()->sprite, "offer-101");
    EXPECT_TRUE(sounds.Heard("Buy"));

    // The button stays bound: the next press buys again and is refused once the gold runs out.
    CloseNotices();
    // No new press on the offer is needed, as the binding outlasts a purchase.
    btn->onClick.Invoke();
    EXPECT_EQ(wallet->GetMoney(), BigAmount(40)); // 60 does not fit
    EXPECT_TRUE(noMoney->activeSelf());
    EXPECT_EQ(Held(ids::Potion), 3);
}

TEST_F(ShopTest, RefusedPurchasesSayWhyAndChangeNothing) {
    struct Case {
        const char* why;
        bool fullInventory;
        int gold, diamonds;
        bool diamondOffer;
        eng::GameObject* ShopTest::*notice;
    };
    // The price is 100, so 99 misses it by one. The other currency stands at 1000 to show that a
    // shortage is judged only in the currency the offer asks for.
    const Case cases[] = {
        {"too little gold", false, 99, 1000, false, &ShopTest::noMoney},
        {"too few diamonds", false, 1000, 99, true, &ShopTest::noMoney},
        {"no free place", true, 1000, 1000, false, &ShopTest::noSlots},
    };
    for (const Case& c : cases) {
        inv().ReloadSaves();
        if (c.fullInventory) FillInventory(ids::Helmet10);
        wallet->SetMoney(BigAmount(c.gold));
        wallet->SetDiamonds(BigAmount(c.diamonds));
        // Taken after the inventory is set up, to compare all places and not just the one an item
        // might have landed in.
        const std::vector<int> places = Places();
        Item* offer = Offer(ids::Ore, "100", 1, c.diamondOffer);
        // Otherwise sounds from an earlier case could satisfy or spoil the check below.
        sounds.played.clear();
        Buy(offer);
        EXPECT_TRUE((this->*c.notice)->activeSelf()) << c.why;
        EXPECT_FALSE(buyEffect->activeSelf()) << c.why;
        EXPECT_EQ(wallet->GetMoney(), BigAmount(c.gold)) << c.why;
        EXPECT_EQ(wallet->GetDiamonds(), BigAmount(c.diamonds)) << c.why;
        EXPECT_EQ(Places(), places) << c.why;
        EXPECT_EQ(Held(ids::Ore), 0) << c.why;
        // A refused press still clicks, but must not sound like a purchase.
        EXPECT_TRUE(sounds.Heard("Click") && !sounds.Heard("Buy")) << c.why;
        CloseNotices();
    }
}

// The holding limit is judged against what the player has now, not against how often the offer was
// bought.
TEST_F(ShopTest, HoldingLimitClosesTheOfferUntilTheStackIsUsedUp) {
    wallet->SetMoney(BigAmount(1000));
    Item* offer = Offer(ids::Potion, "10", 1, false, 1);
    Buy(offer);
    EXPECT_EQ(Held(ids::Potion), 1);
    // At the limit, fixed words replace the number and the price, both on the offer and on the
    // open panel.
    EXPECT_EQ(offer->countText->text, "max");
    EXPECT_EQ(offer->priceText->text, "abs");
    EXPECT_EQ(costText->text, "abs");

    CloseNotices();
    // With 990 gold the price of 10 is no obstacle, so only the limit can refuse.
    btn->onClick.Invoke();
    EXPECT_TRUE(atLimit->activeSelf());
    EXPECT_EQ(Held(ids::Potion), 1);
    EXPECT_EQ(wallet->GetMoney(), BigAmount(990));

    // The potion is drunk: the offer opens again.
    inv().SubItem(ids::Potion, 1);
    // Pressing the offer again after the stack shrank must lift the refusal; one more potion takes
    // the gold from 990 to 980.
    Buy(offer);
    EXPECT_EQ(Held(ids::Potion), 1);
    EXPECT_EQ(wallet->GetMoney(), BigAmount(980));
}

// Helpers are held as a count alone: with every place taken, the purchase goes through, changes no
// place and queues nothing.
TEST_F(ShopTest, HiringAHelperSetsItsCountUnlocksItsAchievementAndNeverChargesTwice) {
    std::vector<int> reached;
    const eng::ScopedListener listening = AchievementReached().Listen([&](int i) { reached.push_back(i); });
    FillInventory(ids::Helmet10); // a helper needs no inventory place
    const std::vector<int> places = Places();
    wallet->SetDiamonds(BigAmount(500));
    // No maxItems is passed, so the limit of one seen below comes from the item being a helper.
    Item* offer = Offer(kHelper, "200", 1, true);
    Buy(offer);
    EXPECT_EQ(Held(kHelper), 1);
    EXPECT_EQ(reached, std::vector<int>{6});
    EXPECT_EQ(Places(), places);
    EXPECT_TRUE(Cache().empty());
    EXPECT_EQ(wallet->GetDiamonds(), BigAmount(300));
    EXPECT_EQ(offer->countText->text, "max");

    // Without a configured limit a second press would be paid for nothing: it is refused first.
    CloseNotices();
    // The remaining 300 diamonds would pay the price of 200 again, so this refusal does not come
    // from the wallet.
    btn->onClick.Invoke();
    EXPECT_TRUE(atLimit->activeSelf());
    EXPECT_EQ(wallet->GetDiamonds(), BigAmount(300));
    // A refused press must not report the achievement a second time.
    EXPECT_EQ(reached.size(), 1u);
}

// An offer's own description wins over the catalogue's. Both hold one text per language, picked by
// the stored language number, here 1 for the second text.
TEST_F(ShopTest, DescriptionIsTheOffersOwnOrTheCataloguesInTheStoredLanguage) {
    inv().allItems[ids::Potion].Description = {"ру", "catalogue", "ук", "हि"};
    // The key is spelled this way in the saves, so the spelling has to stay.
    inv().SetInt(SaveKey{"Languague"}, 1);
    Item* plain = Offer(ids::Potion, "5");
    plain->AddFunc();
    EXPECT_EQ(descriptionText->text, "catalogue");
    Item* own = Offer(ids::Potion, "5");
    // Set after the offer has started; the text is chosen when the offer is pressed, so it still
    // counts.
    own->description = {"а", "own words", "б", "в"};
    own->AddFunc();
    EXPECT_EQ(descriptionText->text, "own words");

    // Resetting the panel leaves the buy button without action.
    auto* reset = btn->gameObject()->AddComponentWith<RemoveAllListeners>([&](RemoveAllListeners& r) {
        r.buyIcon = buyIcon;
        r.itemIcon = itemIcon;
        r.descriptionText = descriptionText;
        r.costText = costText;
        r.mask = "blank";
    });
    // Enough gold for the price of 5, so that the missing purchase can only come from the unbound
    // button.
    wallet->SetMoney(BigAmount(100));
    reset->Remove();
    btn->onClick.Invoke();
    EXPECT_EQ(Held(ids::Potion), 0);
    EXPECT_EQ(descriptionText->text, "");
    EXPECT_EQ(itemIcon->sprite, "blank");
}

// The ad offer has to refuse before it asks for an ad, so that the player does not watch one for
// nothing. The request count therefore matters as much as the items held.
TEST_F(ShopTest, AdOfferGrantsAtTheFoundPlaceStartsItsCooldownAndRespectsIt) {
    FakeAdGateway ads;
    eng::GameObject* obj = eng::GameObject::Create("AdKey");
    obj->AddComponent<eng::Button>();
    Timer* timer = obj->AddComponentWith<Timer>([](Timer& t) {
        t.namer = "ShopAdKey";
        t.reloadTime = 300.0f;
    });
    auto* ad = obj->AddComponentWith<ShopAdButton>([&](ShopAdButton& a) {
        a.itemId = ItemIds::Key;
        a.amount = 2;
        a.timer = timer;
        a.noSlotsException = noSlots;
        a.buyEffect = buyEffect;
        a.itemIcon = "key";
    });
    he.Frame();
    ad->PressButton();
    // One ad grants the configured amount of 2, with no frame needed in between.
    EXPECT_EQ(Held(ItemIds::Key), 2);
    EXPECT_TRUE(timer->counting());
    EXPECT_EQ(buyEffect->GetChild(2)->GetComponent<eng::Image>()->sprite, "key");

    ad->PressButton(); // cooling down
    EXPECT_EQ(ads.requests, 1);
    // One second more than the 300-second cooldown.
    he.RunFor(301.0);
    ad->PressButton();
    EXPECT_EQ(Held(ItemIds::Key), 4);

    // A full inventory shows its notice before any ad; a stack at the int limit takes nothing more.
    inv().ReloadSaves();
    FillInventory(ids::Helmet10);
    // Lets the cooldown of the second ad run out, so that only the full inventory can refuse the
    // next press.
    he.RunFor(301.0);
    ad->PressButton();
    EXPECT_TRUE(noSlots->activeSelf());
    EXPECT_EQ(ads.requests, 2);
    inv().ReloadSaves();
    // The key already has a place here, so space is not the question: adding 2 to INT_MAX would
    // overflow the count.
    inv().AddItem(ItemIds::Key, INT_MAX, 7);
    ad->PressButton();
    EXPECT_EQ(ads.requests, 2);
}

TEST_F(ShopTest, FirstVisitRaisesTheGoldTo523Once) {
    struct Case {
        int gold;
        bool visited;
        int expected;
    };
    // Gold below 523 is raised to it, not increased by it; more than that stays as it is, and a
    // player who has been here before gets nothing.
    for (const Case c : {Case{100, false, 523}, Case{1000, false, 1000}, Case{100, true, 100}}) {
        // The mark is stored and would carry over from the case before.
        inv().DeleteKey(ItemsKeys::FirstForge);
        if (c.visited) inv().SetInt(ItemsKeys::FirstForge, 1);
        wallet->SetMoney(BigAmount(c.gold));
        eng::GameObject::Create("ShopOnce")->AddComponentWith<ShopOnce>([&](ShopOnce& s) { s.ms = wallet; });
        he.Frame();
        EXPECT_EQ(wallet->GetMoney(), BigAmount(c.expected)) << c.gold;
        // Checked in every case: the visit is recorded even when 1000 gold needed no raise.
        EXPECT_TRUE(inv().HasKey(ItemsKeys::FirstForge));
    }
}

TEST_F(ShopTest, AdUnlockLockLastsNinetySecondsOfRunningGameTimeFromItsLatestUse) {
    auto* lock = eng::GameObject::Create("ShopReload")->AddComponent<ShopReload>();
    // A second copy must give way: shopRel keeps pointing to the first, and after a frame only one
    // is left.
    eng::GameObject::Create("Second")->AddComponent<ShopReload>();
    he.Frame();
    EXPECT_EQ(ShopReload::shopRel, lock);
    EXPECT_EQ(eng::FindObjectsOfType<ShopReload>().size(), 1u);

    lock->StartReload();
    eng::Time::SetTimeScale(0.0f);
    he.RunFor(600.0); // a paused game keeps the lock
    EXPECT_TRUE(lock->reload);
    eng::Time::SetTimeScale(1.0f);
    he.RunFor(60.0);
    // Using it again starts the 90 seconds afresh instead of letting the first run end.
    lock->StartReload(); // a second offer used at 60 s
    he.RunFor(60.0);
    EXPECT_TRUE(lock->reload); // 120 s after the first use, 60 after the second
    // That makes 89 seconds since the second use; the 2 seconds below bring it to 91, so the end
    // is pinned from both sides.
    he.RunFor(29.0);
    EXPECT_TRUE(lock->reload);
    he.RunFor(2.0);
    EXPECT_FALSE(lock->reload);
}

// Both values must match, guide 18 and step 1. The other cases miss by one in either value, and
// closing the pop-up must hide it in each of them.
TEST_F(ShopTest, PurchasePopUpMovesTheArmoryConversationOnOnlyAtItsStep) {
    struct Case {
        int guide, step;
        bool advances;
    };
    for (const Case c : {Case{18, 1, true}, Case{18, 0, false}, Case{17, 1, false}, Case{19, 1, false}}) {
        inv().SetInt(CombatKeys::Guide, c.guide);
        inv().SetInt(ItemsKeys::Step, c.step);
        int lines = 0;
        // Lives for one pass of the loop, so each case counts only its own signals.
        const eng::ScopedListener listening = ArmoryGuideLineDone().Listen([&](ArmoryGuideAction a) {
            EXPECT_EQ(a, ArmoryGuideAction::Bought);
            ++lines;
        });
        buyEffect->SetActive(true);
        auto* effect = buyEffect->AddComponent<BuyEffect>();
        effect->SetActive();
        EXPECT_EQ(lines, c.advances ? 1 : 0) << c.guide << "/" << c.step;
        EXPECT_FALSE(buyEffect->activeSelf());
        // The cast names the component as the thing to destroy. The pop-up object itself is needed
        // again by the next case, which adds a fresh component to it.
        eng::GameObject::Destroy(static_cast<eng::Component*>(effect));
        he.Frame();
    }
}

// Level 10 itself already counts as reached. The two components work in opposite directions: the
// lock disappears from that level on, the offer is hidden below it.
TEST_F(ShopTest, LevelLocksOpenAtTheirLevelAndLowerLevelsHideTheirObjects) {
    struct Case {
        int level;
        bool lockShown, offerShown;
    };
    for (const Case c : {Case{9, true, false}, Case{10, false, true}, Case{11, false, true}}) {
        // Set before the objects are made, as they read the level when they start.
        inv().SetInt(CoreKeys::Level, c.level);
        eng::GameObject* lockObj = eng::GameObject::Create("Lock");
        lockObj->AddComponentWith<LockForLevel>([](LockForLevel& l) { l.neededLevel = 10; });
        eng::GameObject* offerObj = eng::GameObject::Create("Offer");
        offerObj->AddComponentWith<DisableIfLevelLower>([](DisableIfLevelLower& d) { d.level = 10; });
        he.Frame();
        EXPECT_EQ(lockObj->activeSelf(), c.lockShown) << c.level;
        EXPECT_EQ(offerObj->activeSelf(), c.offerShown) << c.level;
    }
}

TEST_F(ShopTest, APurchaseCounterCountsOnlyPaidPurchasesAndItsLockClosesTheOffer) {
    // Enough for one purchase at 10 but not for two: 5 gold remain.
    wallet->SetMoney(BigAmount(15));
    Item* offer = Offer(ids::Ore, "10");
    // The counter sits on the offer's own object, and nothing else in this test connects the two.
    auto* counter = offer->gameObject()->AddComponentWith<WhaitUntilBuy>([](WhaitUntilBuy& w) {
        w.name = "OreOffer";
        w.canBuy = 2;
    });
    he.Frame();
    Buy(offer);
    btn->onClick.Invoke(); // 5 gold left: refused, not counted
    EXPECT_EQ(counter->count, 1);
    EXPECT_FALSE(counter->locked());
    wallet->SetMoney(BigAmount(100));
    btn->onClick.Invoke();
    EXPECT_TRUE(counter->locked());
    EXPECT_EQ(Held(ids::Ore), 2);
    // 90 gold would pay for another, so it is the lock that refuses, and the wallet stays at 90.
    btn->onClick.Invoke(); // locked until the morning
    EXPECT_EQ(Held(ids::Ore), 2);
    EXPECT_EQ(wallet->GetMoney(), BigAmount(90));
}

TEST(ShopContentTest, ShippedOffersLoadAndBadOnesNameTheirField) {
    const ShopContent& shipped = ShopContent::Load(ShopContent::DefaultFile());
    EXPECT_EQ(shipped.potions.size(), 4u);
    EXPECT_EQ(shipped.helpers.front().maxItems, 1);
    EXPECT_EQ(shipped.chests.back().id, ItemIds::Key);
    EXPECT_EQ(shipped.chests.back().canBuy, 5);
    struct Case {
        const char* offers;
        const char* field;
    };
    // The catalogue's ids end at 179, so 180 is refused. Item 153 must state a maxItems, while 101
    // may leave it out, as the last case shows. There the first offer passes and the second is
    // blamed for repeating the daily name, which would make both share one counter's keys.
    const Case cases[] = {
        {R"([{"id": 101, "itemCost": "-5"}])", "/potions/0/itemCost"},
        {R"([{"id": 101, "itemCost": "12x"}])", "/potions/0/itemCost"},
        {R"([{"id": 180, "itemCost": "1"}])", "/potions/0/id"},
        {R"([{"id": 101, "itemCost": "1", "maxItems": 0}])", "/potions/0/maxItems"},
        {R"([{"id": 153, "itemCost": "1", "diamonds": true}])", "/potions/0/maxItems"},
        {R"([{"id": 101, "itemCost": "1", "mult": "3"}])", "/potions/0/mult"},
        {R"([{"id": 101, "itemCost": "1", "daily": {"name": "Deal one", "canBuy": 2}}])",
         "/potions/0/daily/name"},
        {R"([{"id": 101, "itemCost": "1", "daily": {"name": "Deal", "canBuy": 0}}])",
         "/potions/0/daily/canBuy"},
        {R"([{"id": 101, "itemCost": "1", "daily": {"name": "Deal", "canBuy": 2}},
             {"id": 102, "itemCost": "1", "daily": {"name": "Deal", "canBuy": 1}}])",
         "/potions/1/daily/name"},
    };
    for (const Case& c : cases) {
        // The rest of the document is valid and as small as it can be, so the one fault lies in
        // the potions and each expected path starts there.
        const std::string text = std::string(R"({"gear": {"mult": 1, "nextMult": 1}, "potions": )") +
                                 c.offers + R"(, "helpers": [], "chests": [], "adOffers": []})";
        try {
            (void)ShopContent::Parse("shop.json", text);
            // Reached only when Parse did not throw, which would otherwise let a bad offer pass
            // unnoticed.
            ADD_FAILURE() << c.offers << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

} // namespace
