// Crafting at the forge: the material list, the ore taken, the place the new item takes, refusals.

#include "tests/items/CharacterFixture.hpp"

#include "core/CoreKeys.hpp"
#include "items/CraftItemSlot.hpp"
#include "items/DropdownChecker.hpp"
#include "items/ForgeContent.hpp"
#include "items/ItemCatalogue.hpp"
#include "items/ItemsKeys.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Stands in for the achievement service and keeps each request in order, repeats included.
struct AchievementsAsked {
    std::vector<int> asked;
};

// Kept apart from the test class so that a test can also create a fresh scene for each of its
// cases.
class ForgeScene : public CharacterFixture {
  public:
    // The forge: a list of twenty materials whose recipe k makes `recipe[k]` of every material.
    void BuildForge(std::vector<int> recipe, int cost) {
        eng::Engine::BuildScope scope(he.engine());
        eng::GameObject* list = eng::GameObject::Create("Materials");
        dropdown = list->AddComponent<eng::Dropdown>();
        for (int m = 0; m < kMaterialCount; ++m)
            dropdown->options.push_back({"Material" + std::to_string(m), ""});
        noOre = eng::GameObject::Create("NoOre");
        full = eng::GameObject::Create("Full");
        panel = eng::GameObject::Create("Panel");
        noOre->SetActive(false);
        full->SetActive(false);
        checker = list->AddComponentWith<DropdownChecker>([&](DropdownChecker& d) {
            d.dropdown = dropdown;
            // Each material gets one entry per recipe, with the id first + m. A recipe may start
            // below 1: Helmet10 - 2 is -1, so materials 0 and 1 give -1 and 0 and have no item,
            // while material 2 gives id 1. The entries point into allItems, so that vector must
            // not be resized afterwards.
            for (int m = 0; m < kMaterialCount; ++m) {
                SubList s;
                for (int first : recipe) {
                    const int id = first + m;
                    s.list.push_back(id > 0 && id < ItemIds::Count
                                         ? &inv().allItems[static_cast<std::size_t>(id)]
                                         : nullptr);
                }
                d.oreSats.push_back(s);
            }
        });
        for (std::size_t k = 0; k < recipe.size(); ++k) {
            eng::GameObject* obj = eng::GameObject::Create("Recipe" + std::to_string(k));
            CraftItemSlot* slot = obj->AddComponentWith<CraftItemSlot>([&](CraftItemSlot& c) {
                c.craftCost = cost;
                c.drch = checker;
                // Null unless BuildScreen has run, so a test that expects the item to appear in a
                // slot must build the screen before the forge.
                c.sm = sm;
                c.exepInvFull = full;
                c.exepNoResurce = noOre;
                c.craftPanel.root = panel;
                c.setAchieve = [this](int id) { service->asked.push_back(id); };
            });
            // Added in recipe order, so Recipe(k) matches the k-th number passed in.
            checker->craftItems.emplace_back(slot);
        }
    }
    CraftItemSlot& Recipe(std::size_t k) { return *checker->craftItems[k]; }
    // Picks before crafting, as a player does, so that CraftItem works on the chosen recipe.
    void Craft(std::size_t k) {
        Recipe(k).OnItemPicked();
        Recipe(k).CraftItem();
    }

    std::unique_ptr<AchievementsAsked> service = std::make_unique<AchievementsAsked>();
    eng::Dropdown* dropdown = nullptr;
    DropdownChecker* checker = nullptr;
    eng::GameObject *noOre = nullptr, *full = nullptr, *panel = nullptr;
};

class ForgeTest : public ::testing::Test, public ForgeScene {};

// The option is the level divided by 50, rounded down and held to 19: 120 gives 2, 999 gives 19,
// and 5000 would give 100. Language 1 keeps the caption already in the list, while the others
// replace it. Each case builds its own scene because level and language are set before the first
// frame.
TEST(Forge, TheListOpensAtThePlayersMaterialInTheirLanguage) {
    struct Case {
        int level, language, option;
        const char* caption;
    };
    for (const Case c : {Case{120, 1, 2, "Material2"}, Case{0, 0, 0, "Медь"}, Case{999, 3, 19, "डायमंड"},
                         Case{5000, 2, 19, "Алмаз"}}) {
        ForgeScene f;
        f.inv().SetInt(CoreKeys::Level, c.level);
        f.inv().SetInt(CoreKeys::Languague, c.language);
        f.BuildForge({ids::Helmet10}, 10);
        f.he.Frame();
        EXPECT_EQ(f.dropdown->value(), c.option) << c.level;
        EXPECT_EQ(f.dropdown->options[static_cast<std::size_t>(c.option)].text, c.caption);
        EXPECT_EQ(f.Recipe(0).oreId, c.option);
        EXPECT_EQ(f.Recipe(0).item, &f.inv().allItems[static_cast<std::size_t>(ids::Helmet10 + c.option)]);
    }
}

TEST_F(ForgeTest, ExactlyEnoughOreWithAFullInventoryPutsTheItemWhereTheOreWas) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CoreKeys::Level, 100); // iron
    FillInventory(ids::Weapon5);
    // Ten ore at a cost of ten uses up the stack, so place 11 becomes free within the same craft.
    // Level 100 selects material 2, whose ore is Ore + 2, that is 81 + 2 = 83, the id of Iron.
    inv().AddItem(ids::Iron, 10, 11);
    inv().saveData.savedCount.Set(ids::Potion, 1);
    MakePanels();
    BuildScreen();
    BuildForge({ids::Helmet10 - 2}, 10); // id - 2 + iron (2) is the level-10 helmet
    he.Frame();
    Craft(0);
    EXPECT_EQ(inv().saveData.savedCount[ids::Iron], 0);
    EXPECT_EQ(Places()[11], ids::Helmet10);
    // Checks the slot on the screen as well as the saved record, as one could change without the
    // other.
    EXPECT_EQ(Slot(11).item, &inv().allItems[ids::Helmet10]);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(audio->Heard("Craft"));
    EXPECT_EQ(service->asked, (std::vector<int>{18}));
}

TEST_F(ForgeTest, TooLittleOreOrNoPlaceRefusesAndChangesNothing) {
    inv().SetInt(ItemsKeys::CharacterOnce, 1);
    inv().SetInt(CoreKeys::Level, 100);
    // One ore short of the cost of ten.
    inv().AddItem(ids::Iron, 9, 7);
    MakePanels();
    BuildScreen();
    BuildForge({ids::Helmet10 - 2}, 10);
    he.Frame();
    Craft(0);
    EXPECT_TRUE(noOre->activeSelf());
    EXPECT_EQ(inv().saveData.savedCount[ids::Iron], 9);
    EXPECT_TRUE(service->asked.empty());

    // Eleven ore but every place taken: the item would have nowhere to go.
    inv().AddItem(ids::Iron, 2, 7);
    FillInventory(ids::Weapon5);
    // FillInventory has just put the potion in place 7. Adding zero ore returns the stack to that
    // place without changing the count of 11.
    inv().AddItem(ids::Iron, 0, 7);
    Craft(0);
    EXPECT_TRUE(full->activeSelf());
    // Paying 10 of 11 would leave one ore holding its place, so nothing becomes free and the ore
    // must stay untouched.
    EXPECT_EQ(inv().saveData.savedCount[ids::Iron], 11);
    EXPECT_TRUE(service->asked.empty());

    // With a free place it crafts, and every craft asks for the achievement again.
    inv().saveData.savedItems.Set(16, 0);
    Craft(0);
    EXPECT_EQ(inv().saveData.savedCount[ids::Iron], 1);
    EXPECT_EQ(Places()[16], ids::Helmet10);
    EXPECT_EQ(Slot(16).item, &inv().allItems[ids::Helmet10]);
    inv().AddItem(ids::Iron, 9, 7); // exactly enough again, every place taken
    Craft(0);
    EXPECT_EQ(Places()[7], ids::Helmet10);
    EXPECT_EQ(service->asked, (std::vector<int>{18, 18}));
    // The items went straight to their places; none was put in the queue.
    EXPECT_TRUE(Cache().empty());
}

TEST_F(ForgeTest, OreStillWaitingInTheQueueCannotBeCraftedWith) {
    inv().SetInt(CoreKeys::Level, 100);
    FillInventory(ids::Weapon5);
    // The count reads 20, twice the cost, but the ore lies in no place. The refusal is therefore
    // the no-ore notice, and the queued amount stays as it was.
    inv().AddNoQuestions(ids::Iron, 20); // queued: no place
    BuildForge({ids::Helmet10 - 2}, 10);
    he.Frame();
    Craft(0);
    EXPECT_TRUE(noOre->activeSelf());
    EXPECT_EQ(inv().saveData.savedCount[ids::Iron], 20);
}

} // namespace

namespace {

TEST(ForgeContent, EveryMaterialHasARecipeOfEveryTypeAtItsLevel) {
    const std::vector<InventoryItem> items = ItemCatalogue::LoadDefault();
    const ForgeContent forge = ForgeContent::Load(ForgeContent::DefaultFile());
    for (int m = 0; m < kMaterialCount; ++m)
        for (int t = 0; t < kTypeCount; ++t) {
            // RecipeItem must return an id above 0. ASSERT ends the test otherwise, before the id
            // is used as an index on the next line.
            const int id = ForgeContent::RecipeItem(items, static_cast<Material>(m), static_cast<Type>(t));
            ASSERT_GT(id, 0) << m << " " << t;
            // The same step of 50 levels per material by which the forge list picks its opening
            // option, so the recipe offered there suits the player's level.
            EXPECT_EQ(items[static_cast<std::size_t>(id)].level, 50 * m);
        }
    EXPECT_EQ(forge.slotPrices.size(), 8u);
    // The first-visit copper covers the cheapest recipe.
    EXPECT_LE(*std::min_element(forge.craftCost.begin(), forge.craftCost.end()), SlotsManager::kGiftOreCount);
}

} // namespace
