/*
 * Checks the item catalogue in two directions. One test loads the default catalogue and checks its
 * fixed ids, its texts and the spread of its wearable gear. The other takes the same JSON, breaks
 * one thing at a time and expects the parser to refuse it with an error that names the file and
 * the field.
 */
#include "items/ItemCatalogue.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

using nlohmann::json;

namespace {

// Reads and parses the file anew on each call, so a caller may damage its copy without touching
// the next one.
json Shipped() {
    std::ifstream in(ItemCatalogue::DefaultFile());
    return json::parse(in);
}

TEST(ItemCatalogue, ShippedCatalogueHoldsTheFixedIdsAndGearOfEveryTypeAndMaterial) {
    const std::vector<InventoryItem> items = ItemCatalogue::LoadDefault();
    ASSERT_EQ(items.size(), 180u);
    EXPECT_TRUE(items[0].icon.empty());
    EXPECT_FALSE(items[0].suit);
    for (int m = 0; m < kMaterialCount; ++m) {
        const InventoryItem& ore = items[static_cast<std::size_t>(81 + m)];
        EXPECT_TRUE(ore.ore && !ore.suit) << m;
        EXPECT_EQ(static_cast<int>(ore.material), m);
    }
    EXPECT_EQ(items[81].Names[1], "Copper Ore");
    EXPECT_EQ(items[100].Names[1], "Diamond Ore");
    EXPECT_EQ(items[179].Names[1], "Key");

    std::set<std::pair<int, int>> gear; // (type, material) of every wearable
    bool beyond64Bits = false;
    for (const InventoryItem& it : items) {
        // Recognised by address, so the loop must go by reference. Entry 0 is the blank one
        // checked above.
        if (&it == &items[0]) continue;
        ASSERT_EQ(it.Names.size(), 4u);
        ASSERT_EQ(it.Description.size(), 4u); // stackables show theirs in every language
        if (!it.suit) continue;
        gear.insert({static_cast<int>(it.type), static_cast<int>(it.material)});
        EXPECT_EQ(it.level, 50 * static_cast<int>(it.material)) << it.name;
        // An unsigned 64-bit number has at most 20 decimal digits, so a longer string proves a
        // value that needs big numbers.
        beyond64Bits = beyond64Bits || it.stats.damage.size() > 20;
    }
    // The set drops repeated pairs, so this counts distinct combinations and not wearable items.
    EXPECT_EQ(gear.size(), 140u);
    EXPECT_TRUE(beyond64Bits);
    EXPECT_TRUE(items[178].diamond);
}

TEST(ItemCatalogue, BrokenFilesNameTheFieldAtFault) {
    struct Case {
        const char* field;
        std::function<void(json&)> breakIt;
    };
    // Paths run down to the smallest part at fault: a list of the wrong length is named itself
    // (names), a bad entry by its index (description/2).
    const Case cases[] = {
        {"/items", [](json& d) { d["items"].erase(179); }},
        {"/items/7/id", [](json& d) { d["items"][7]["id"] = 8; }},
        {"/items/0/icon", [](json& d) { d["items"][0]["icon"] = "chest"; }},
        {"/items/3/names", [](json& d) { d["items"][3]["names"].erase(3); }},
        {"/items/101/description/2", [](json& d) { d["items"][101]["description"][2] = ""; }},
        {"/items/4/stats/damage", [](json& d) { d["items"][4]["stats"]["damage"] = "12a"; }},
        {"/items/4/pay", [](json& d) { d["items"][4]["pay"] = "-5"; }},
        {"/items/4/type", [](json& d) { d["items"][4]["type"] = "Boots"; }},
        {"/items/4/color/3", [](json& d) { d["items"][4]["color"][3] = 2; }},
        {"/items/4/level", [](json& d) { d["items"][4].erase("level"); }},
        {"/items/90/material", [](json& d) { d["items"][90]["material"] = "Copper"; }},
        {"/items/179/suit", [](json& d) { d["items"][179]["suit"] = true; }},
        {"/items/5/icon", [](json& d) { d["items"][5]["icon"] = "no-such-icon"; }},
    };
    for (const Case& c : cases) {
        json doc = Shipped();
        c.breakIt(doc);
        try {
            ItemCatalogue::Parse("items.json", doc.dump(),
                                 std::filesystem::path(TAPFORGE_ASSET_DIR) / "icons");
            ADD_FAILURE() << c.field << ": accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_EQ(e.file(), "items.json");
        }
    }
    // Text cut off in the middle must also surface as ContentError, not as the JSON library's own
    // exception.
    EXPECT_THROW(ItemCatalogue::Parse("items.json", "{\"items\": [", std::nullopt), ContentError);
}

} // namespace
