/*
 * Turns the daily rewards' JSON text into a DailyContent: Load reads the file and hands it to
 * Parse, which takes each value through one ContentReader together with its JSON path.
 */
#include "idle/DailyContent.hpp"

#include "core/InventoryItem.hpp"

#include <nlohmann/json.hpp>

using nlohmann::json;

std::filesystem::path DailyContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "daily.json";
}

DailyContent DailyContent::Parse(const std::string& file, const std::string& text) {
    ContentReader r(file);
    const json root = r.Parse(text);
    r.Fields(root, "", {"comment", "items", "buffs", "mask"});
    DailyContent out;
    const json& items = r.Array(root, "", "items", 1, 100);
    // Ids are asked for in the range 1 to ItemIds::Count - 1, so 0 is not an entry.
    for (std::size_t i = 0; i < items.size(); ++i)
        out.items.push_back(r.IntAt(items[i], "/items/" + std::to_string(i), 1, ItemIds::Count - 1));
    // Both limits are kBuffs because out.buffs is a fixed array indexed by position in the file; a
    // fourth entry would write past its end.
    const json& buffs = r.Array(root, "", "buffs", kBuffs, kBuffs);
    for (std::size_t i = 0; i < buffs.size(); ++i) {
        const json& b = buffs[i];
        const std::string p = "/buffs/" + std::to_string(i);
        r.Fields(b, p, {"icon", "tint", "names"});
        out.buffs[i].icon = r.Str(b, p, "icon");
        const ContentColor tint = r.Color(b, p, "tint");
        out.buffs[i].tint = {tint.r, tint.g, tint.b, tint.a};
        out.buffs[i].names = r.Texts(b, p, "names");
    }
    out.mask = r.Str(root, "", "mask");
    return out;
}

DailyContent DailyContent::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadContentFile(file));
}
