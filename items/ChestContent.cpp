/*
 * Turns the chest file into checked ChestDef records. Load reads the text and Parse walks it,
 * adding a chest to the result only after its checks have passed. A value out of range, an unknown
 * kind or a repeated id ends the whole load with an error, so a caller does not get a partial
 * list.
 */
#include "items/ChestContent.hpp"

#include "core/ContentFile.hpp"
#include "core/InventoryItem.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

using nlohmann::json;

std::filesystem::path ChestContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "chests.json";
}

// The pointer leads into `chests`, so it dangles once that vector reallocates or is destroyed.
// Null when no chest has the id.
const ChestDef* ChestContent::Find(int chestId) const {
    for (const ChestDef& c : chests)
        if (c.id == chestId) return &c;
    return nullptr;
}

ChestContent ChestContent::Parse(const std::string& file, const std::string& text) {
    ContentReader r(file);
    const json root = r.Parse(text);
    r.Fields(root, "", {"comment", "chests"});
    // Ids may not repeat, so the array can be no longer than the id range.
    const json& list = r.Array(root, "", "chests", 1, ItemIds::LastChest - ItemIds::FirstChest + 1);
    ChestContent out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const std::string p = "/chests/" + std::to_string(i);
        r.Fields(c, p,
                 {"id", "kind", "cost", "maxItems", "start", "step", "setItemCount", "top", "bot", "items"});
        ChestDef def;
        def.id = r.Int(c, p, "id", ItemIds::FirstChest, ItemIds::LastChest);
        // `out` holds the chests before this one, so the later of two equal ids is the one
        // reported.
        if (out.Find(def.id)) r.Fail(p + "/id", "chest " + std::to_string(def.id) + " twice");
        const std::string kind = r.Str(c, p, "kind");
        if (kind == "gear")
            def.kind = ChestDef::Kind::Gear;
        else if (kind == "universal")
            def.kind = ChestDef::Kind::Universal;
        else
            r.Fail(p + "/kind", "expected \"gear\" or \"universal\"");
        def.cost = r.Int(c, p, "cost", 1, 1000000);
        // Left out, the limit keeps its default, the largest int.
        if (r.Has(c, "maxItems")) def.maxItems = r.Int(c, p, "maxItems", 1, 0x7fffffff);
        def.top = r.Str(c, p, "top");
        def.bot = r.Str(c, p, "bot");
        const json& items = r.Array(c, p, "items", 1, 1000);
        for (std::size_t j = 0; j < items.size(); ++j) {
            const json& it = items[j];
            const std::string q = p + "/items/" + std::to_string(j);
            r.Fields(it, q, {"item", "weight"});
            // Braces evaluate left to right, so a bad item is reported before a bad weight. At
            // most 1000 items of weight 100000 sum to 100,000,000, which fits an int.
            def.items.push_back(
                {r.Int(it, q, "item", 1, ItemIds::Count - 1), r.Int(it, q, "weight", 0, kMaxWeight)});
        }
        if (def.kind == ChestDef::Kind::Gear) {
            def.start = r.Int(c, p, "start", -100000, 100000);
            def.step = r.Int(c, p, "step", 1, 100000);
            def.setItemCount = r.Int(c, p, "setItemCount", 1, 200);
            // ChestArmor places item j in block j / setItemCount, so the blocks must be complete:
            // setItemCount 3 needs exactly 15 items, with tier 4 at items 12 to 14. The weights
            // may all be 0 here, because ChestArmor raises the matching block to 100.
            if (def.items.size() != static_cast<std::size_t>(kGearTiers * def.setItemCount))
                r.Fail(p + "/items", "a gear chest holds " + std::to_string(kGearTiers) +
                                         " blocks of setItemCount items (" +
                                         std::to_string(kGearTiers * def.setItemCount) + "), not " +
                                         std::to_string(def.items.size()));
        } else {
            for (const char* gearOnly : {"start", "step", "setItemCount"})
                if (r.Has(c, gearOnly)) r.Fail(p + "/" + gearOnly, "only for gear chests");
            // The level item may be missing at high levels, so the configured weights alone must draw.
            if (ChestRandom::SumOfWeights(def.items) <= 0)
                r.Fail(p + "/items", "a universal chest needs an item with a weight above 0");
        }
        out.chests.push_back(std::move(def));
    }
    return out;
}

ChestContent ChestContent::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadContentFile(file));
}
