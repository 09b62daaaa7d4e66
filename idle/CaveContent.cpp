/*
 * Turns the cave table's JSON text into CaveDef values in file order, and gives up at the first
 * entry that breaks a rule. Load only adds reading the file; the checks sit in Parse.
 */
#include "idle/CaveContent.hpp"

#include "core/ContentFile.hpp"

#include <nlohmann/json.hpp>

using nlohmann::json;

std::filesystem::path CaveContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "caves.json";
}

CaveContent CaveContent::Parse(const std::string& file, const std::string& text) {
    ContentReader r(file);
    const json root = r.Parse(text);
    r.Fields(root, "", {"comment", "caves"});
    // The same number as lower and upper bound: a table with six or eight caves is refused.
    const json& list = r.Array(root, "", "caves", kCaves, kCaves);
    CaveContent out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const std::string p = "/caves/" + std::to_string(i);
        r.Fields(c, p, {"name", "icon", "tint", "time", "diamonds", "gold", "magic"});
        CaveDef cave;
        cave.name = r.Str(c, p, "name");
        cave.icon = r.Str(c, p, "icon");
        const ContentColor tint = r.Color(c, p, "tint");
        cave.tint = {tint.r, tint.g, tint.b, tint.a};
        // From one second to a week (604800); CaveTimeManager::StartTimeCount ignores a time of 0
        // or less.
        cave.time = r.Int(c, p, "time", 1, 7 * 86400);
        if (r.Has(c, "diamonds")) cave.diamonds = r.Amount(c, p, "diamonds");
        if (r.Has(c, "gold")) cave.gold = r.Int(c, p, "gold", 1, 1000000);
        if (r.Has(c, "magic")) cave.magic = r.Int(c, p, "magic", 1, 100000);
        // A cave without pay would set no reward key, so its end could not be told from nothing
        // being owed.
        if (!cave.diamonds && !cave.gold && !cave.magic)
            r.Fail(p, "a cave pays diamonds, gold or spell points");
        out.caves.push_back(std::move(cave));
    }
    return out;
}

CaveContent CaveContent::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadContentFile(file));
}
