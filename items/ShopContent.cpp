/*
 * Turns the shop's JSON into offers and picks the gear that fits a player's level. Parse reads the
 * gear multipliers, then the three sections through Offers, compares the daily names across them,
 * and reads the ad offers last. A broken rule goes to ContentReader's Fail and ends the parse, so
 * no partly filled ShopContent is returned. GearMaterial and GearOf work from the catalogue alone
 * and take nothing from the file.
 */
#include "items/ShopContent.hpp"

#include "core/ContentFile.hpp"
#include "items/ForgeContent.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

using nlohmann::json;

namespace {

// Takes 1 to 400 decimal digits and nothing else: "250" passes, while "", "-5", "1.5" and "1e6"
// fail. Leading zeros are let through.
bool WholeAmount(const std::string& s) {
    return !s.empty() && s.size() <= 400 && s.find_first_not_of("0123456789") == std::string::npos;
}

bool StorageKey(const std::string& s);

// Reads one section's list in file order. The get calls after a Fail count on it not returning,
// since they would otherwise read a value of the wrong type.
std::vector<ShopOffer> Offers(const ContentReader& r, const json& doc, const char* key) {
    const std::string at = std::string("/") + key;
    const json& list = r.Get(doc, "", key);
    if (!list.is_array() || list.size() > ShopContent::kSectionOffers)
        r.Fail(at, "expected up to " + std::to_string(ShopContent::kSectionOffers) + " offers");
    std::vector<ShopOffer> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = at + "/" + std::to_string(i);
        const json& o = list[i];
        if (!o.is_object()) r.Fail(p, "expected an object");
        ShopOffer offer;
        offer.id = r.Int(o, p, "id", 1, ItemIds::Count - 1);
        const json& cost = r.Get(o, p, "itemCost");
        if (!cost.is_string() || !WholeAmount(cost.get<std::string>()))
            r.Fail(p + "/itemCost", "expected a whole amount as decimal text");
        offer.itemCost = cost.get<std::string>();
        // Optional fields keep ShopOffer's defaults when absent: multiplier 1, priced in gold,
        // INT_MAX items and level 0.
        if (r.Has(o, "mult")) offer.mult = r.Int(o, p, "mult", 1, 1000000);
        if (r.Has(o, "diamonds")) offer.diamonds = r.Bool(o, p, "diamonds");
        if (r.Has(o, "maxItems")) offer.maxItems = r.Int(o, p, "maxItems", 1, INT_MAX);
        if (r.Has(o, "level")) offer.level = r.Int(o, p, "level", 0, 1001);
        // Four ids in a row from FirstHelper are helpers. An absent maxItems stays at INT_MAX and
        // fails here too, so a helper offer has to state 1.
        const bool helper = offer.id >= ItemIds::FirstHelper && offer.id < ItemIds::FirstHelper + 4;
        if (helper && offer.maxItems != 1) r.Fail(p + "/maxItems", "a helper is hired once: expected 1");
        if (r.Has(o, "daily")) {
            const json& daily = r.Get(o, p, "daily");
            if (!daily.is_object()) r.Fail(p + "/daily", "expected an object with name and canBuy");
            const json& name = r.Get(daily, p + "/daily", "name");
            if (!name.is_string() || !StorageKey(name.get<std::string>()))
                r.Fail(p + "/daily/name", "expected a storage key of letters and digits");
            offer.daily = name.get<std::string>();
            offer.canBuy = r.Int(daily, p + "/daily", "canBuy", 1, 1000);
        }
        out.push_back(offer);
    }
    return out;
}

// Takes 1 to 40 ASCII letters or digits; the ranges are spelled out, so the locale has no say as
// it would with isalnum.
bool StorageKey(const std::string& s) {
    return !s.empty() && s.size() <= 40 && std::all_of(s.begin(), s.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    });
}

} // namespace

std::filesystem::path ShopContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "shop.json";
}

ShopContent ShopContent::Parse(const std::string& file, const std::string& text) {
    ContentReader r(file);
    const json doc = r.Parse(text);
    if (!doc.is_object()) r.Fail("", "expected an object");
    ShopContent c;
    const json& gear = r.Get(doc, "", "gear");
    c.gearMult = r.Int(gear, "/gear", "mult", 1, 1000000);
    c.nextGearMult = r.Int(gear, "/gear", "nextMult", 1, 1000000);
    c.potions = Offers(r, doc, "potions");
    c.helpers = Offers(r, doc, "helpers");
    c.chests = Offers(r, doc, "chests");
    // Two limits under one name would share their count and lock.
    std::vector<std::string> names;
    // The names list runs across all three sections, so a potion and a chest can't share a name
    // either; the later one is reported by its own path.
    for (const auto& [key, list] :
         {std::pair{"potions", &c.potions}, {"helpers", &c.helpers}, {"chests", &c.chests}})
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string& name = (*list)[i].daily;
            if (name.empty()) continue;
            if (std::find(names.begin(), names.end(), name) != names.end())
                r.Fail(std::string("/") + key + "/" + std::to_string(i) + "/daily/name",
                       "\"" + name + "\" is the name of another daily limit");
            names.push_back(name);
        }
    const json& ads = r.Get(doc, "", "adOffers");
    if (!ads.is_array()) r.Fail("/adOffers", "expected a list");
    for (std::size_t i = 0; i < ads.size(); ++i) {
        const std::string p = "/adOffers/" + std::to_string(i);
        const json& o = ads[i];
        if (!o.is_object()) r.Fail(p, "expected an object");
        ShopAdOffer ad;
        const json& section = r.Get(o, p, "section");
        if (!section.is_string()) r.Fail(p + "/section", "expected a section name");
        ad.section = section.get<std::string>();
        // Only tested for null: the pointer tells a known section from an unknown one, and the
        // section's own list may be empty.
        const std::vector<ShopOffer>* offers = ad.section == "potions"   ? &c.potions
                                               : ad.section == "helpers" ? &c.helpers
                                               : ad.section == "chests"  ? &c.chests
                                                                         : nullptr;
        if (!offers) r.Fail(p + "/section", "expected potions, helpers or chests");
        // Compares with the ads already accepted; adOffers holds exactly i entries at this point,
        // so j stays in range.
        for (std::size_t j = 0; j < i; ++j)
            if (c.adOffers[j].section == ad.section) r.Fail(p + "/section", "one ad offer per section");
        ad.itemId = r.Int(o, p, "itemId", 1, ItemIds::Count - 1);
        if (o.contains("pairItemId")) {
            ad.pairItemId = r.Int(o, p, "pairItemId", 1, ItemIds::Count - 1);
            if (ad.section != "potions") r.Fail(p + "/pairItemId", "a pack of two is a potions offer");
        }
        ad.amount = r.Int(o, p, "amount", 1, 1000000);
        const json& namer = r.Get(o, p, "namer");
        if (!namer.is_string() || !StorageKey(namer.get<std::string>()))
            r.Fail(p + "/namer", "expected a storage key of letters and digits");
        ad.namer = namer.get<std::string>();
        // At most 604800, a whole number that a float holds exactly.
        ad.reloadTime = static_cast<float>(r.Int(o, p, "reloadTime", 1, 86400 * 7));
        c.adOffers.push_back(ad);
    }
    return c;
}

ShopContent ShopContent::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadContentFile(file));
}

// Keeps the last match instead of stopping at the first miss, so a material without a helmet is
// passed over. With helmets at levels 1, 10 and 20, level 12 gives the second material; below
// every helmet's level the answer is Copper.
Material ShopContent::GearMaterial(const std::vector<InventoryItem>& catalogue, int level) {
    Material best = Material::Copper;
    for (int m = 0; m < kMaterialCount; ++m) {
        const int helmet = ForgeContent::RecipeItem(catalogue, static_cast<Material>(m), Type::Helmet);
        if (helmet > 0 && catalogue[static_cast<std::size_t>(helmet)].level <= level)
            best = static_cast<Material>(m);
    }
    return best;
}

std::array<int, kTypeCount> ShopContent::GearOf(const std::vector<InventoryItem>& catalogue, Material m) {
    std::array<int, kTypeCount> ids{};
    for (int t = 0; t < kTypeCount; ++t)
        ids[static_cast<std::size_t>(t)] = ForgeContent::RecipeItem(catalogue, m, static_cast<Type>(t));
    return ids;
}
