/*
 * Turns the item table's JSON text into a vector in which an item's position is its id. Load and
 * LoadDefault both end in Parse, which reads entry 0 by looser rules and the others through
 * ReadItem, then runs CheckFixedIds on the finished list. Reader adds the table's field kinds to
 * ContentReader and reports a failed check through Fail with the field's path. The code after a
 * check relies on Fail throwing, since it goes on to use the value as valid.
 */
#include "items/ItemCatalogue.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

using nlohmann::json;

namespace {

// Enum returns a name's position and ReadItem casts it to Type, so the order here must follow the
// enum. The same holds for kMaterialNames and Material.
constexpr std::array<const char*, kTypeCount> kTypeNames{"Helmet", "Male", "Pants", "Artifact",
                                                         "Weapon", "Ring", "Diadem"};
constexpr std::array<const char*, kMaterialCount> kMaterialNames{
    "Copper",     "Tin",      "Iron",       "Lead",        "Silver",   "Gold",   "Platinum",
    "Tungsten",   "Crimtane", "Titanium",   "Fossil",      "Obsidian", "Cobalt", "Cryptolite",
    "Adamantite", "Mithril",  "Orichalcum", "Chlorophyte", "Pretos",   "Diamond"};

// The field kinds of the item table; texts may be empty here (the empty item has none).
struct Reader : ContentReader {
    using ContentReader::ContentReader;

    std::string String(const json& obj, const std::string& path, const char* name) const {
        const json& v = Get(obj, path, name);
        if (!v.is_string()) Fail(path + "/" + name, "expected a string");
        return v.get<std::string>();
    }

    // A non-negative amount as decimal text, no sign or spaces.
    std::string Amount(const json& obj, const std::string& path, const char* name) const {
        std::string s = String(obj, path, name);
        // The text must have 1 to 400 characters, all of them digits, so "", "-5", "+5" and "1.5"
        // fail.
        bool ok = !s.empty() && s.size() <= 400;
        for (char c : s)
            ok = ok && c >= '0' && c <= '9';
        // A lone "0" passes but "05" does not, so each amount has exactly one spelling.
        if (ok && s.size() > 1 && s[0] == '0') ok = false;
        if (!ok)
            Fail(path + "/" + name, "\"" + s + "\" is not a whole non-negative amount in decimal digits");
        return s;
    }

    std::vector<std::string> Texts(const json& obj, const std::string& path, const char* name,
                                   bool nonEmpty) const {
        const json& v = Get(obj, path, name);
        const std::string p = path + "/" + name;
        // The exact length means that a language index from 0 to kLanguageCount - 1 is valid for
        // each list returned from here.
        if (!v.is_array() || v.size() != static_cast<std::size_t>(kLanguageCount))
            Fail(p, "expected " + std::to_string(kLanguageCount) + " texts, one per language");
        std::vector<std::string> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string()) Fail(p + "/" + std::to_string(i), "expected a string");
            out.push_back(v[i].get<std::string>());
            if (nonEmpty && out.back().empty()) Fail(p + "/" + std::to_string(i), "is empty");
        }
        return out;
    }

    // Matches the text exactly, including case, and returns its index: "Pants" in kTypeNames gives
    // 2. N is deduced from the table, so one function serves types and materials. Fail throws when
    // nothing matches, which is why no return follows the loop.
    template <std::size_t N>
    int Enum(const json& obj, const std::string& path, const char* name,
             const std::array<const char*, N>& names) const {
        const std::string s = String(obj, path, name);
        for (std::size_t i = 0; i < N; ++i)
            if (s == names[i]) return static_cast<int>(i);
        Fail(path + "/" + name, "\"" + s + "\" is not a known value");
    }
};

// Reads one entry other than 0. The prefix p is put before each field name, so a bad defence in
// entry 5 is reported as /items/5/stats/defence. The first bad field ends the load, so a
// half-filled item is never returned.
InventoryItem ReadItem(const Reader& r, const json& e, const std::string& p,
                       const std::optional<std::filesystem::path>& iconDir) {
    InventoryItem it;
    it.name = r.String(e, p, "name");
    it.icon = r.String(e, p, "icon");
    it.Names = r.Texts(e, p, "names", true);
    it.Description = r.Texts(e, p, "description", true);
    it.suit = r.Bool(e, p, "suit");
    it.ore = r.Bool(e, p, "ore");
    it.diamond = r.Bool(e, p, "diamond");
    it.level = r.Int(e, p, "level", 0, 100000);
    it.type = static_cast<Type>(r.Enum(e, p, "type", kTypeNames));
    it.material = static_cast<Material>(r.Enum(e, p, "material", kMaterialNames));
    it.pay = r.Amount(e, p, "pay");

    const json& st = r.Get(e, p, "stats");
    const std::string sp = p + "/stats";
    // Checked before the fields are read, so a "stats" that is a list or a number is reported at
    // its own path, not at one of its fields.
    if (!st.is_object()) r.Fail(sp, "expected an object");
    it.stats.health = r.Amount(st, sp, "health");
    it.stats.damage = r.Amount(st, sp, "damage");
    it.stats.accur = r.Int(st, sp, "accur", 0, 100000);
    it.stats.critMult = r.Int(st, sp, "critMult", 0, 100000);
    it.stats.defence = r.Amount(st, sp, "defence");

    const json& c = r.Get(e, p, "color");
    if (!c.is_array() || c.size() != 4) r.Fail(p + "/color", "expected [r, g, b, a]");
    float rgba[4];
    for (std::size_t i = 0; i < 4; ++i) {
        // is_number has to come first: get<double> on a string would throw the JSON library's own
        // exception instead of the one Fail raises with the field's path.
        if (!c[i].is_number() || !(c[i].get<double>() >= 0.0 && c[i].get<double>() <= 1.0))
            r.Fail(p + "/color/" + std::to_string(i), "expected a number from 0 to 1");
        rgba[i] = c[i].get<float>();
    }
    it.color = {rgba[0], rgba[1], rgba[2], rgba[3]};

    // Must precede the file lookup, which for an empty icon would look for a file named just
    // ".svg".
    if (it.icon.empty()) r.Fail(p + "/icon", "is empty");
    // Without an iconDir the lookup is skipped, so a table can be parsed where the icon files are
    // not at hand.
    if (iconDir && !std::filesystem::exists(*iconDir / (it.icon + ".svg")))
        r.Fail(p + "/icon", "no icon \"" + it.icon + "\" in " + iconDir->string());
    return it;
}

// Indexes items with the ItemIds constants and no bounds check, so it may only run on a list whose
// length Parse has already compared with ItemIds::Count.
void CheckFixedIds(const Reader& r, const std::vector<InventoryItem>& items) {
    auto at = [](int id) { return "/items/" + std::to_string(id); };
    for (int m = 0; m < kMaterialCount; ++m) {
        const InventoryItem& ore = items[static_cast<std::size_t>(ItemIds::Ore(static_cast<Material>(m)))];
        const int id = ItemIds::Ore(static_cast<Material>(m));
        if (!ore.ore)
            r.Fail(at(id) + "/ore", "id " + std::to_string(id) + " is the ore of " + kMaterialNames[m]);
        if (ore.material != static_cast<Material>(m))
            r.Fail(at(id) + "/material", std::string("the ore at this id is made of ") + kMaterialNames[m]);
    }
    // Items that stack or are counted, never worn.
    std::vector<int> counted{ItemIds::HealthPotion, ItemIds::DamagePotion, ItemIds::MissPotion,
                             ItemIds::CritPotion, ItemIds::Key};
    for (int id = ItemIds::FirstOre; id < ItemIds::FirstOre + kMaterialCount; ++id)
        counted.push_back(id);
    for (int id = ItemIds::FirstHelper; id < ItemIds::FirstHelper + 4; ++id)
        counted.push_back(id);
    // LastChest is itself a chest, so this range includes its end, while the two loops above stop
    // before first plus count.
    for (int id = ItemIds::FirstChest; id <= ItemIds::LastChest; ++id)
        counted.push_back(id);
    // ItemSlot chooses its sale by suit: Sell, for worn gear, empties the place without calling
    // SubItem, while SellByCount lowers the count. A counted id marked as suit would take the
    // wrong path.
    for (int id : counted)
        if (items[static_cast<std::size_t>(id)].suit)
            r.Fail(at(id) + "/suit", "this id never stacks as worn gear");
}

} // namespace

std::filesystem::path ItemCatalogue::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "items.json";
}

std::vector<InventoryItem> ItemCatalogue::Load(const std::filesystem::path& file,
                                               const std::optional<std::filesystem::path>& iconDir) {
    return Parse(file.string(), ReadContentFile(file), iconDir);
}

std::vector<InventoryItem> ItemCatalogue::LoadDefault() {
    return Load(DefaultFile(), std::filesystem::path(TAPFORGE_ASSET_DIR) / "icons");
}

std::vector<InventoryItem> ItemCatalogue::Parse(const std::string& file, const std::string& text,
                                                const std::optional<std::filesystem::path>& iconDir) {
    Reader r(file);
    const json doc = r.Parse(text);
    if (!doc.is_object()) r.Fail("", "expected an object with \"items\"");
    const json& arr = r.Get(doc, "", "items");
    if (!arr.is_array() || arr.size() != static_cast<std::size_t>(ItemIds::Count))
        r.Fail("/items", "expected " + std::to_string(ItemIds::Count) + " entries (ids 0 to 179)");

    std::vector<InventoryItem> items;
    items.reserve(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i) {
        const std::string p = "/items/" + std::to_string(i);
        const json& e = arr[i];
        if (!e.is_object()) r.Fail(p, "expected an object");
        // With the id tied to the position, duplicates, gaps and reordered entries cannot pass,
        // and items[id] needs no search.
        if (r.Int(e, p, "id", 0, ItemIds::Count - 1) != static_cast<int>(i))
            r.Fail(p + "/id", "expected " + std::to_string(i) + " (list order)");
        // Entry 0 has only its id, name, texts and icon read. Its other members keep the defaults
        // of InventoryItem, whatever the file holds for them.
        if (i == 0) {
            // The empty item: a slot showing it must look empty.
            InventoryItem empty;
            empty.name = r.String(e, p, "name");
            empty.Names = r.Texts(e, p, "names", false);
            empty.Description = r.Texts(e, p, "description", false);
            if (!r.String(e, p, "icon").empty()) r.Fail(p + "/icon", "the empty item has no icon");
            items.push_back(std::move(empty));
            continue;
        }
        items.push_back(ReadItem(r, e, p, iconDir));
    }
    // Runs after the loop because it looks up ids throughout the list, which must be complete by
    // then.
    CheckFixedIds(r, items);
    return items;
}
