/*
 * Reads the forge's numbers from JSON into a ForgeContent and finds the catalogue item that a
 * recipe makes. Load passes the file's text to Parse, which checks each field as it copies it and
 * reports a bad one through ContentReader with its JSON path. RecipeItem uses none of the parsed
 * numbers and searches the catalogue it is given.
 */
#include "items/ForgeContent.hpp"

#include "core/ContentFile.hpp"

#include <nlohmann/json.hpp>

using nlohmann::json;

std::filesystem::path ForgeContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "forge.json";
}

ForgeContent ForgeContent::Parse(const std::string& file, const std::string& text) {
    // A key's position is its index in craftCost, in the same order ItemCatalogue uses to turn a
    // type name into a Type.
    static constexpr std::array<const char*, kTypeCount> kTypes{"Helmet", "Male", "Pants", "Artifact",
                                                                "Weapon", "Ring", "Diadem"};
    ContentReader r(file);
    const json doc = r.Parse(text);
    if (!doc.is_object()) r.Fail("", "expected an object");
    ForgeContent f;
    const json& costs = r.Get(doc, "", "craftCost");
    if (!costs.is_object()) r.Fail("/craftCost", "expected an object by equipment type");
    for (std::size_t t = 0; t < kTypes.size(); ++t)
        f.craftCost[t] = r.Int(costs, "/craftCost", kTypes[t], 1, 1000000);
    const json& prices = r.Get(doc, "", "slotPrices");
    if (!prices.is_array() || prices.size() > 8) r.Fail("/slotPrices", "expected up to eight prices");
    for (std::size_t i = 0; i < prices.size(); ++i) {
        const std::string p = "/slotPrices/" + std::to_string(i);
        if (!prices[i].is_string()) r.Fail(p, "expected a decimal text");
        const std::string s = prices[i].get<std::string>();
        // Refuses "", "-5" and "1.5"; a leading zero passes, and the text is stored as written.
        if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
            r.Fail(p, "not a whole amount");
        f.slotPrices.push_back(s);
    }
    const json& ad = r.Get(doc, "", "adMaterial");
    f.adAmount = r.Int(ad, "/adMaterial", "amount", 1, 1000000);
    f.adReloadTime = static_cast<float>(r.Int(ad, "/adMaterial", "reloadTime", 0, 86400 * 7));
    return f;
}

ForgeContent ForgeContent::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadContentFile(file));
}

int ForgeContent::RecipeItem(const std::vector<InventoryItem>& catalogue, Material m, Type t) {
    // Starts at 1 because entry 0 is the empty item, which leaves 0 free to mean no match; the
    // lowest matching id wins.
    for (std::size_t id = 1; id < catalogue.size(); ++id) {
        const InventoryItem& it = catalogue[id];
        if (it.suit && it.material == m && it.type == t) return static_cast<int>(id);
    }
    return 0;
}
