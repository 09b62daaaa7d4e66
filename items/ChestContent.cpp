#include "items/ChestContent.hpp"

#include "core/ContentDom.hpp"
#include "core/InventoryItem.hpp"

#include <algorithm>

using eng::JsonValue;

std::filesystem::path ChestContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "chests.json";
}

const ChestDef* ChestContent::Find(int chestId) const {
    for (const ChestDef& c : chests)
        if (c.id == chestId) return &c;
    return nullptr;
}

ChestContent ChestContent::Parse(const std::string& file, const std::string& text) {
    const ContentDom d(file, text);
    d.Object(d.root(), "", {"comment", "chests"});
    const JsonValue& list = d.Array(d.root(), "", "chests", 1, ItemIds::LastChest - ItemIds::FirstChest + 1);
    ChestContent out;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const JsonValue& c = list.items[i];
        const std::string p = "/chests/" + std::to_string(i);
        d.Object(c, p,
                 {"id", "kind", "cost", "maxItems", "start", "step", "setItemCount", "top", "bot", "items"});
        ChestDef def;
        def.id = d.Int(c, p, "id", ItemIds::FirstChest, ItemIds::LastChest);
        if (out.Find(def.id))
            d.Fail(d.Get(c, p, "id"), p + "/id", "chest " + std::to_string(def.id) + " twice");
        const std::string kind = d.String(c, p, "kind");
        if (kind == "gear")
            def.kind = ChestDef::Kind::Gear;
        else if (kind == "universal")
            def.kind = ChestDef::Kind::Universal;
        else
            d.Fail(d.Get(c, p, "kind"), p + "/kind", "expected \"gear\" or \"universal\"");
        def.cost = d.Int(c, p, "cost", 1, 1000000);
        if (d.Find(c, "maxItems")) def.maxItems = d.Int(c, p, "maxItems", 1, 0x7fffffff);
        def.top = d.String(c, p, "top");
        def.bot = d.String(c, p, "bot");
        const JsonValue& items = d.Array(c, p, "items", 1, 1000);
        for (std::size_t j = 0; j < items.items.size(); ++j) {
            const JsonValue& it = items.items[j];
            const std::string q = p + "/items/" + std::to_string(j);
            d.Object(it, q, {"item", "weight"});
            def.items.push_back(
                {d.Int(it, q, "item", 1, ItemIds::Count - 1), d.Int(it, q, "weight", 0, kMaxWeight)});
        }
        if (def.kind == ChestDef::Kind::Gear) {
            def.start = d.Int(c, p, "start", -100000, 100000);
            def.step = d.Int(c, p, "step", 1, 100000);
            def.setItemCount = d.Int(c, p, "setItemCount", 1, 200);
            if (def.items.size() != static_cast<std::size_t>(kGearTiers * def.setItemCount))
                d.Fail(items, p + "/items",
                       "a gear chest holds " + std::to_string(kGearTiers) +
                           " blocks of setItemCount items (" + std::to_string(kGearTiers * def.setItemCount) +
                           "), not " + std::to_string(def.items.size()));
        } else {
            for (const char* gearOnly : {"start", "step", "setItemCount"})
                if (const JsonValue* v = d.Find(c, gearOnly))
                    d.Fail(*v, p + "/" + gearOnly, "only for gear chests");
            // The level item may be missing at high levels, so the configured weights alone must draw.
            if (ChestRandom::SumOfWeights(def.items) <= 0)
                d.Fail(items, p + "/items", "a universal chest needs an item with a weight above 0");
        }
        out.chests.push_back(std::move(def));
    }
    return out;
}

const ChestContent& ChestContent::Default() {
    static const ChestContent content = [] {
        const std::filesystem::path f = DefaultFile();
        return Parse(f.string(), ReadContentFile(f));
    }();
    return content;
}
