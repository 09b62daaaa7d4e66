#include "idle/CaveContent.hpp"

#include "core/ContentDom.hpp"

using eng::JsonValue;

std::filesystem::path CaveContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "caves.json";
}

CaveContent CaveContent::Parse(const std::string& file, const std::string& text) {
    const ContentDom d(file, text);
    d.Object(d.root(), "", {"comment", "caves"});
    const JsonValue& list = d.Array(d.root(), "", "caves", kCaves, kCaves);
    CaveContent out;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const JsonValue& c = list.items[i];
        const std::string p = "/caves/" + std::to_string(i);
        d.Object(c, p, {"name", "icon", "tint", "time", "diamonds", "gold", "magic"});
        CaveDef cave;
        cave.name = d.String(c, p, "name");
        cave.icon = d.String(c, p, "icon");
        cave.tint = d.Color(c, p, "tint");
        cave.time = d.Int(c, p, "time", 1, 7 * 86400);
        if (d.Find(c, "diamonds")) cave.diamonds = d.Amount(c, p, "diamonds");
        if (d.Find(c, "gold")) cave.gold = d.Int(c, p, "gold", 1, 1000000);
        if (d.Find(c, "magic")) cave.magic = d.Int(c, p, "magic", 1, 100000);
        if (!cave.diamonds && !cave.gold && !cave.magic)
            d.Fail(c, p, "a cave pays diamonds, gold or spell points");
        out.caves.push_back(std::move(cave));
    }
    return out;
}

const CaveContent& CaveContent::Default() {
    static const CaveContent content = [] {
        const std::filesystem::path f = DefaultFile();
        return Parse(f.string(), ReadContentFile(f));
    }();
    return content;
}
