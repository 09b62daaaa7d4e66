#include "idle/DailyContent.hpp"

#include "core/ContentDom.hpp"
#include "core/InventoryItem.hpp"

using eng::JsonValue;

std::filesystem::path DailyContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "daily.json";
}

DailyContent DailyContent::Parse(const std::string& file, const std::string& text) {
    const ContentDom d(file, text);
    d.Object(d.root(), "", {"comment", "items", "buffs", "mask"});
    DailyContent out;
    const JsonValue& items = d.Array(d.root(), "", "items", 1, 100);
    for (std::size_t i = 0; i < items.items.size(); ++i)
        out.items.push_back(d.IntValue(items.items[i], "/items/" + std::to_string(i), 1, ItemIds::Count - 1));
    const JsonValue& buffs = d.Array(d.root(), "", "buffs", kBuffs, kBuffs);
    for (std::size_t i = 0; i < buffs.items.size(); ++i) {
        const JsonValue& b = buffs.items[i];
        const std::string p = "/buffs/" + std::to_string(i);
        d.Object(b, p, {"icon", "tint", "names"});
        out.buffs[i].icon = d.String(b, p, "icon");
        out.buffs[i].tint = d.Color(b, p, "tint");
        out.buffs[i].names = d.Texts(b, p, "names");
    }
    out.mask = d.String(d.root(), "", "mask");
    return out;
}

const DailyContent& DailyContent::Default() {
    static const DailyContent content = [] {
        const std::filesystem::path f = DefaultFile();
        return Parse(f.string(), ReadContentFile(f));
    }();
    return content;
}
