/*
 * Turns the level rewards JSON into a table indexed by level. Load reads the text and hands it to
 * Parse, which checks each field before using it and stops at the first bad one, naming its place
 * in the document. itemCount must be the size of the catalogue the ids will index.
 */
#include "progression/LevelRegards.hpp"

#include "core/ContentFile.hpp"
#include "core/InventoryItem.hpp"

#include <nlohmann/json.hpp>

using nlohmann::json;

std::filesystem::path LevelRegards::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "level_rewards.json";
}

std::vector<LevelRegard> LevelRegards::Parse(const std::string& file, const std::string& text,
                                             int itemCount) {
    ContentReader r(file);
    const json doc = r.Parse(text);
    r.Fields(doc, "", {"note", "levels"});
    const json& levels = r.Get(doc, "", "levels");
    if (!levels.is_array()) r.Fail("/levels", "expected a list of levels");
    // The extra slot lets a level be its own index: level 1000 lands in the last of 1001 slots.
    std::vector<LevelRegard> out(kMaxLevel + 1);
    std::vector<bool> seen(kMaxLevel + 1, false);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string p = "/levels/" + std::to_string(i);
        const json& e = levels[i];
        r.Fields(e, p, {"level", "items", "message", "note"});
        const int level = r.Int(e, p, "level", 1, kMaxLevel);
        // The lists below are appended to, so a level listed twice with four items each would end
        // up with eight, past kMaxItemsPerLevel.
        if (seen[static_cast<std::size_t>(level)])
            r.Fail(p + "/level", "level " + std::to_string(level) + " listed twice");
        seen[static_cast<std::size_t>(level)] = true;
        LevelRegard& regard = out[static_cast<std::size_t>(level)];
        if (r.Has(e, "items")) {
            const json& items = e["items"];
            if (!items.is_array() || items.empty() || items.size() > kMaxItemsPerLevel)
                r.Fail(p + "/items",
                       "expected a list of 1 to " + std::to_string(kMaxItemsPerLevel) + " item ids");
            for (std::size_t k = 0; k < items.size(); ++k) {
                const std::string ip = p + "/items/" + std::to_string(k);
                if (!items[k].is_number_integer()) r.Fail(ip, "expected an item id");
                const auto id = items[k].get<long long>();
                // itemCount includes the unused id 0: with 50, ids 1 to 49 pass. Comparing before
                // the cast to int refuses a number too large for int instead of cutting it down to
                // another id.
                if (id < 1 || id >= itemCount)
                    r.Fail(ip, std::to_string(id) + " is not an item id (1.." +
                                   std::to_string(itemCount - 1) + ")");
                regard.idItem.push_back(static_cast<int>(id));
            }
        }
        if (r.Has(e, "message")) {
            const json& m = e["message"];
            // NewLevelShow picks the text by language index, so the position in this list decides
            // the language.
            if (!m.is_array() || m.size() != kLanguages)
                r.Fail(p + "/message", "expected one text per language (ru, en, uk, hi)");
            for (std::size_t k = 0; k < m.size(); ++k) {
                if (!m[k].is_string() || m[k].get<std::string>().empty())
                    r.Fail(p + "/message/" + std::to_string(k), "expected a text");
                regard.discription.push_back(m[k].get<std::string>());
            }
        }
        if (regard.idItem.empty() && regard.discription.empty()) r.Fail(p, "neither items nor a message");
    }
    return out;
}

std::vector<LevelRegard> LevelRegards::Load(const std::filesystem::path& file, int itemCount) {
    return Parse(file.string(), ReadContentFile(file), itemCount);
}
