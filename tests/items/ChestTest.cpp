// Chests: weighted draws over a scripted random source, the gear and universal chests' weights by
// level, openings with a full inventory, buying with keys, the opening counter, and the chest table's
// load errors.

#include "tests/items/CharacterFixture.hpp"

#include "core/AchievementSignal.hpp"
#include "core/CoreKeys.hpp"
#include "items/AchieveOpenChest.hpp"
#include "items/BuyChest.hpp"
#include "items/ChestArmor.hpp"
#include "items/ChestContent.hpp"
#include "items/ChestRandom.hpp"
#include "items/ChestUniversal.hpp"
#include "items/ItemCatalogue.hpp"
#include "items/ItemsKeys.hpp"
#include "items/PickAxeContent.hpp"
#include "platform/services/Random.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

// Lies in the range 157 to 165 that the chest table accepts, and doubles as the item id under
// which the inventory counts the chests.
constexpr int kChest = 158;
constexpr int kKey = ItemIds::Key;

// Ids run from 1 in list order, so the item at index i has id i + 1.
std::vector<ChestItem> Weights(std::initializer_list<int> weights) {
    std::vector<ChestItem> out;
    int id = 1;
    for (int w : weights)
        out.push_back({id++, w});
    return out;
}

// Drops the ids so a test can compare a whole list of weights at once.
std::vector<int> Chances(const std::vector<ChestItem>& items) {
    std::vector<int> out;
    for (const ChestItem& it : items)
        out.push_back(it.chance);
    return out;
}

// Adds the chest parts to the character scene. SetUpScreen must run before Chest, because Chest
// hands the reveal object, the full-bag notice and the counter to the new components as they are
// at that moment.
class ChestTest : public ::testing::Test, public CharacterFixture {
  protected:
    // A universal chest of `items` on the screen; it sets itself up on the next frame.
    ChestRandom* Chest(std::vector<ChestItem> items, int id = kChest) {
        eng::GameObject* obj = eng::GameObject::Create("Chest" + std::to_string(id));
        obj->tag = "Chest";
        // Overwritten by each call, so count refers to the chest made last.
        count = Add<eng::Text>(eng::GameObject::Create("Count", obj));
        auto* chest = obj->AddComponentWith<ChestRandom>([&](ChestRandom& c) {
            c.chestId = id;
            c.items = std::move(items);
            c.count = count;
            c.effect = reveal;
            c.iconWin = Add<eng::Image>(eng::GameObject::Create("Won", reveal));
            c.textWin = Add<eng::Text>(eng::GameObject::Create("WonName", reveal));
        });
        obj->AddComponentWith<ChestUniversal>([&](ChestUniversal& u) {
            u.noSlotsExeption = full;
            u.achive = counter;
        });
        return chest;
    }
    // Both notices start inactive, so finding one active later proves that the tested code showed
    // it.
    void SetUpScreen() {
        reveal = eng::GameObject::Create("Reveal");
        reveal->SetActive(false);
        full = eng::GameObject::Create("Full");
        full->SetActive(false);
        counter = eng::GameObject::Create("Counter")->AddComponent<AchieveOpenChest>();
    }
    // Reads the total kept per item id, not the contents of a place. Queued items are included, so
    // a positive count does not mean that the item lies in the bag.
    int Held(int id) { return inv().saveData.savedCount[id]; }

    // The fixed seed makes the draws repeatable. The scoped default below refers to this source,
    // so it is declared after it and goes away before it.
    eng::Random rng{11};
    eng::ScopedDefaultRandom scoped{rng};
    eng::GameObject* reveal = nullptr;
    eng::GameObject* full = nullptr;
    AchieveOpenChest* counter = nullptr;
    eng::Text* count = nullptr;
};

// Weights stack up into ranges: 30, 0 and 70 give 0 to 29 to index 0, nothing to index 1, and 30
// to 99 to index 2. A draw equal to the sum is past the last range and gives -1.
TEST_F(ChestTest, ADrawLandsInTheItemWhoseRangeHoldsIt) {
    const auto items = Weights({30, 0, 70});
    for (int r = 0; r < 100; ++r)
        EXPECT_EQ(ChestRandom::Pick(items, r), r < 30 ? 0 : 2) << r;
    EXPECT_EQ(ChestRandom::Pick(items, 100), -1);
    EXPECT_EQ(ChestRandom::Pick(Weights({0, 0}), 0), -1) << "an all-zero list draws nothing";
    EXPECT_EQ(ChestRandom::SumOfWeights(items), 100);

    // Over the seeded source the shares follow the weights.
    std::map<int, int> hits;
    for (int i = 0; i < 20000; ++i)
        ++hits[ChestRandom::Pick(items, rng.Range(0, 100))];
    // Uses count() because operator[] would insert the key it looks for.
    EXPECT_EQ(hits.count(1), 0u);
    // With 20000 draws the standard deviation of a 0.30 share is about 0.003, so 0.015 leaves wide
    // room for chance and still catches a shifted range.
    EXPECT_NEAR(hits[0] / 20000.0, 0.30, 0.015);
    EXPECT_NEAR(hits[2] / 20000.0, 0.70, 0.015);
}

// The expected tiers fit (level - start) / step rounded down and held to 0 to 4. With start 50 and
// step 100, level 260 gives 2.1 and so tier 2, 449 is just short of tier 4, and 900 and -500 are
// held at the ends.
TEST_F(ChestTest, TheGearChestWeighsTheBlockOfThePlayersTier) {
    struct Case {
        int level, tier;
    } cases[] = {{30, 0}, {49, 0}, {150, 1}, {260, 2}, {449, 3}, {450, 4}, {900, 4}, {-500, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ChestArmor::TierOf(c.level, 50, 100), c.tier) << c.level;
        // Five tiers of seven items make 35. For tier 2, indexes 14 to 20 rise to 100 and the rest
        // keep their 5. The list is rebuilt for each case because WeighTier changes it in place.
        std::vector<ChestItem> items(35, ChestItem{1, 5});
        ChestArmor::WeighTier(items, c.tier, 7);
        for (int j = 0; j < 35; ++j)
            EXPECT_EQ(items[static_cast<std::size_t>(j)].chance, j / 7 == c.tier ? 100 : 5)
                << c.level << " " << j;
    }
    EXPECT_EQ(ChestArmor::TierOf(100, 0, 0), 0) << "a step of 0 divides nothing";

    // On the screen: at level 260 the chest's sum is 7 x 100 + 28 x 5.
    inv().SetInt(CoreKeys::Level, 260);
    eng::GameObject* obj = eng::GameObject::Create("Gear");
    obj->AddComponentWith<ChestRandom>([](ChestRandom& c) { c.items.assign(35, ChestItem{1, 5}); });
    auto* gear = obj->AddComponentWith<ChestArmor>([](ChestArmor& a) {
        a.start = 50;
        a.step = 100;
        a.setItemCount = 7;
    });
    he.Frame();
    EXPECT_EQ(gear->ItemLevel(), 2);
    EXPECT_EQ(gear->maxValue, 840);
    // Asking for tier 9 leaves 4, the last of the five blocks.
    gear->ItemLevel(9);
    EXPECT_EQ(gear->ItemLevel(), 4);
}

// The level divided by 100 picks among the zero-weight items, not among all items. Level 150 gives
// 1, the second zero, which is index 2 here; level 300 gives 3, but there are just three zeros,
// numbered 0 to 2. The list is reset each time, since an item that has received its 70 no longer
// counts as a zero.
TEST_F(ChestTest, TheUniversalChestAddsTheItemOfThePlayersHundredLevels) {
    auto items = Weights({10, 0, 0, 0});
    ChestUniversal::WeighLevel(items, 150);
    EXPECT_EQ(Chances(items), (std::vector<int>{10, 0, 70, 0}));
    EXPECT_EQ(ChestRandom::SumOfWeights(items), 80);
    items = Weights({10, 0, 0, 0});
    ChestUniversal::WeighLevel(items, 99);
    EXPECT_EQ(Chances(items), (std::vector<int>{10, 70, 0, 0}));
    items = Weights({10, 0, 0, 0});
    ChestUniversal::WeighLevel(items, 300);
    EXPECT_EQ(Chances(items), (std::vector<int>{10, 0, 0, 0})) << "fewer zero-weight items: unchanged";
}

TEST_F(ChestTest, OpeningPaysTheDrawnItemAndAFullBagNeverEatsAChest) {
    SetUpScreen();
    inv().AddItem(kChest, 2, 7);
    // Weights of 30 and 70 mean that a scripted 10 draws the potion and a scripted 50 draws the
    // helmet.
    ChestRandom* chest = Chest({{ids::Potion, 30}, {ids::Helmet10, 70}});
    he.Frame();
    EXPECT_EQ(count->text, "2");

    rng.ScriptInts({10}); // the potion
    chest->UseButton();
    EXPECT_EQ(Held(kChest), 1);
    EXPECT_EQ(Held(ids::Potion), 1);
    EXPECT_EQ(count->text, "1");
    EXPECT_TRUE(reveal->activeSelf());
    EXPECT_EQ(chest->iconWin->sprite, inv().allItems[ids::Potion].icon);

    // Two chests and a full bag: the full-bag notice, nothing used up.
    inv().AddItem(kChest, 1, 7);
    // Filling starts at 9 because the chests hold place 7 and the potion just won holds place 8.
    // The filler is Helmet20, so a Helmet10 found later can only be the prize.
    for (int p = 9; p < inv().saveData.savedItems.Count(); ++p)
        inv().AddItem(ids::Helmet20, 1, p);
    rng.ScriptInts({50}); // the helmet: no place for it
    chest->UseButton();
    EXPECT_TRUE(full->activeSelf());
    EXPECT_EQ(Held(kChest), 2);

    // The last chest with a full bag: the item takes the chest's own place.
    inv().SubItem(kChest, 1);
    rng.ScriptInts({50});
    chest->UseButton();
    EXPECT_EQ(Held(kChest), 0);
    EXPECT_EQ(inv().saveData.savedItems[7], ids::Helmet10);
    chest->UseButton(); // none left: nothing happens
    // Of the four presses, the first and the third opened a chest. The refused press and the one
    // without a chest are not counted.
    EXPECT_EQ(counter->buyChest, 3 - 1);
}

// AddToCache raises the count to 3 without giving the chests a place, so the count alone must not
// allow an opening. The single item holds the whole weight, so no draw needs scripting.
TEST_F(ChestTest, AChestStillInTheQueueCannotBeOpened) {
    SetUpScreen();
    FillInventory();
    inv().AddToCache(kChest, 3);
    ChestRandom* chest = Chest({{ids::Potion, 1}});
    he.Frame();
    chest->UseButton();
    EXPECT_EQ(Held(kChest), 3) << "the count stays with the queued chests";
    EXPECT_EQ(Held(ids::Potion), 1) << "only the stack the bag held before";
    EXPECT_TRUE(full->activeSelf());
}

TEST_F(ChestTest, OpeningsCountTowardsTheirAchievementsAcrossScreens) {
    std::vector<int> reached;
    // Listens before the first AdChest, because that very call already raises an achievement.
    const eng::ScopedListener listen = AchievementReached().Listen([&](int i) { reached.push_back(i); });
    SetUpScreen();
    he.Frame();
    for (int i = 0; i < 6; ++i)
        counter->AdChest();
    // Leaving the screen and coming back keeps the count.
    eng::GameObject::Destroy(counter->gameObject());
    he.Frame();
    // The new counter starts from the stored number, which it has read by the end of the next
    // frame. Six openings before and five after make 11, so the 10th falls to the second counter
    // and proves that the count carried over.
    counter = eng::GameObject::Create("Counter")->AddComponent<AchieveOpenChest>();
    he.Frame();
    EXPECT_EQ(counter->buyChest, 6);
    for (int i = 0; i < 5; ++i)
        counter->AdChest();
    EXPECT_EQ(reached, (std::vector<int>{19, 20})) << "the 1st and the 10th; the 11th unlocks nothing";
    EXPECT_EQ(inv().GetInt(ItemsKeys::AchieveChest, 0), 11);
}

// Puts a purchase offer on the chest scene. Offer calls SetUpScreen itself, so tests here do not
// call it again.
class BuyChestTest : public ChestTest {
  protected:
    // The default limit of INT_MAX leaves the price and the free places as the conditions under
    // test.
    BuyChest* Offer(int cost, int maxItems = INT_MAX) {
        eng::GameObject* obj = eng::GameObject::Create("Offer");
        Add<eng::Image>(obj)->sprite = "offer-picture";
        buy = eng::GameObject::Create("Buy")->AddComponent<eng::Button>();
        price = Add<eng::Text>(eng::GameObject::Create("Price"));
        held = Add<eng::Text>(eng::GameObject::Create("Held"));
        // Must come before the offer is configured, which takes the full-bag notice from it.
        SetUpScreen();
        return obj->AddComponentWith<BuyChest>([&](BuyChest& b) {
            b.id = kChest;
            b.cost = cost;
            b.maxItems = maxItems;
            b.btn = buy;
            b.costText = price;
            b.countText = held;
            b.noSlotsExeption = full;
        });
    }
    // Two steps, as on the screen: AddFunc decides whether to bind the purchase to the button, and
    // the click runs whatever is bound. A refused offer therefore shows up as a click without
    // effect.
    void Press(BuyChest* offer) {
        offer->AddFunc();
        buy->onClick.Invoke();
    }
    eng::Button* buy = nullptr;
    eng::Text* price = nullptr;
    eng::Text* held = nullptr;
};

TEST_F(BuyChestTest, KeysBuyAChestAndTheLastKeysLeaveTheirPlaceForIt) {
    BuyChest* offer = Offer(3);
    inv().AddItem(kKey, 5, 8);
    he.Frame();
    Press(offer);
    EXPECT_EQ(Held(kKey), 2);
    EXPECT_EQ(Held(kChest), 1);
    EXPECT_TRUE(sounds.Heard("Buy"));
    EXPECT_EQ(held->text, "1");

    // Too few keys: nothing bound, nothing bought.
    Press(offer);
    EXPECT_EQ(Held(kKey), 2);
    EXPECT_EQ(Held(kChest), 1);

    // Exactly the price with a full bag: the keys' place takes the chest.
    inv().AddItem(kKey, 1, 8);
    for (int p = 7; p < inv().saveData.savedItems.Count(); ++p)
        if (inv().saveData.savedItems[p] == 0) inv().AddItem(ids::Helmet10, 1, p);
    // Removing the chest frees place 7, and the next line fills it again. Place 8 with the three
    // keys is then the one place that the purchase can empty.
    inv().SubItem(kChest, 1);
    inv().AddItem(ids::Helmet10, 1, 7);
    Press(offer);
    EXPECT_EQ(Held(kKey), 0);
    EXPECT_EQ(inv().saveData.savedItems[8], kChest);
}

// Taking away the potion frees place 7 for the five keys. Paying 3 would leave 2 keys still
// holding that place, so the chest has nowhere to go and the payment must not happen either.
TEST_F(BuyChestTest, MoreKeysThanThePriceAndAFullBagBuyNothing) {
    BuyChest* offer = Offer(3);
    FillInventory();
    inv().SubItem(ids::Potion, 1);
    inv().AddItem(kKey, 5, 7);
    he.Frame();
    Press(offer);
    EXPECT_TRUE(full->activeSelf());
    EXPECT_EQ(Held(kKey), 5);
    EXPECT_EQ(Held(kChest), 0);
}

// Four queued keys count as held and would cover the price of 2, yet they lie in no place and so
// cannot be spent.
TEST_F(BuyChestTest, KeysWaitingInTheQueueDoNotPay) {
    BuyChest* offer = Offer(2);
    FillInventory();
    inv().AddToCache(kKey, 4);
    he.Frame();
    Press(offer);
    EXPECT_EQ(Held(kKey), 4);
    EXPECT_EQ(Held(kChest), 0);
}

TEST_F(BuyChestTest, AnOfferAtItsLimitReadsMaxAndSellsNothing) {
    // The limit of 2 equals the chests held, and nine keys easily cover the price of 1, so the
    // limit alone stops the sale.
    BuyChest* offer = Offer(1, 2);
    inv().AddItem(kKey, 9, 8);
    inv().AddItem(kChest, 2, 9);
    he.Frame();
    EXPECT_EQ(held->text, "max");
    Press(offer);
    EXPECT_EQ(price->text, "abs");
    EXPECT_EQ(Held(kKey), 9);
}

TEST(ChestContentTest, TheShippedTablesLoadAndFitTheCatalogue) {
    const ChestContent& chests = ChestContent::Load(ChestContent::DefaultFile());
    EXPECT_EQ(chests.chests.size(), 9u);
    const auto catalogue = ItemCatalogue::LoadDefault();
    // An id that points at a blank catalogue entry shows up here as an empty icon.
    for (const ChestDef& c : chests.chests)
        for (const ChestItem& it : c.items)
            EXPECT_FALSE(catalogue[static_cast<std::size_t>(it.itemId)].icon.empty())
                << c.id << " " << it.itemId;
    EXPECT_EQ(PickAxeContent::Load(PickAxeContent::DefaultFile()).tiers[1].cost, "1500");
}

TEST(ChestContentTest, MistakesNameTheFileAndLine) {
    // The expected line follows from where the newline stands in each text. The last text is 12
    // bytes long, so its error is reported at byte 13, just past the end.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"chests\": [\n{\"id\": 150, \"kind\": \"gear\"}]}",
         "chests.json:2: /chests/0/id: 150 is outside 157..165"},
        {"{\"chests\": [{\"id\": 157, \"kind\": \"universal\", \"cost\": 1, \"top\": \"a\", \"bot\": \"b\",\n"
         "\"items\": [{\"item\": 1, \"weight\": 0}]}]}",
         "chests.json:2: /chests/0/items: a universal chest needs an item with a weight above 0"},
        {"{\"chests\": [{\"id\": 158, \"kind\": \"gear\", \"cost\": 1, \"top\": \"a\", \"bot\": \"b\", "
         "\"start\": 0,\n"
         "\"step\": 50, \"setItemCount\": 2, \"items\": [{\"item\": 1, \"weight\": 0}]}]}",
         "chests.json:2: /chests/0/items: a gear chest holds 5 blocks of setItemCount items (10), not 1"},
        {"{\"chests\": [],\n\"extra\": 1}", "chests.json:2: /extra: unknown field"},
        {"{\"chests\": [{\"id\": 157, \"kind\": \"box\"}]}",
         "chests.json:1: /chests/0/kind: expected \"gear\" or \"universal\""},
        {"{\"chests\": [", "chests.json:1: byte 13: not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            (void)ChestContent::Parse("chests.json", c.text);
            // Reached only when Parse returns without throwing, so a mistake that slips through
            // fails the test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            // Finding the message at position 0 means that the error begins with it; whatever
            // detail follows is left open.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

} // namespace
