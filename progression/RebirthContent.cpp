/*
 * Reads the rebirth shop's bonuses from JSON into an array in kKeys order. Load fetches the text
 * and Parse checks it entry by entry, failing on the first bad field, so a caller gets the full
 * set of bonuses or an error.
 */
#include "progression/RebirthContent.hpp"

#include "core/ContentFile.hpp"

#include <nlohmann/json.hpp>

using nlohmann::json;

std::filesystem::path RebirthContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "rebirth.json";
}

RebirthContent RebirthContent::Parse(const std::string& file, const std::string& text) {
    ContentReader r(file);
    const json root = r.Parse(text);
    r.Fields(root, "", {"comment", "bonuses"});
    const json& list = r.Array(root, "", "bonuses", kKeys.size(), kKeys.size());
    RebirthContent out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& b = list[i];
        const std::string p = "/bonuses/" + std::to_string(i);
        r.Fields(b, p, {"key", "caption", "icon", "cost", "multiple", "unit"});
        RebirthBonusDef& def = out.bonuses[i];
        def.key = r.Str(b, p, "key");
        // The place in the list selects both the slot and the limit kMaxValue[i], so swapped
        // entries would be held to each other's limits; the fifth, for instance, may not go above
        // 90.
        if (def.key != kKeys[i])
            r.Fail(p + "/key", std::string("expected \"") + kKeys[i] + "\" in this place");
        def.caption = r.Str(b, p, "caption");
        def.icon = r.Str(b, p, "icon");
        if (def.caption.empty()) r.Fail(p + "/caption", "expected a caption key");
        if (def.icon.empty()) r.Fail(p + "/icon", "expected an icon name");
        def.cost = r.Int(b, p, "cost", 1, 1000000000);
        def.unit = r.StrOr(b, p, "unit");
        if (def.unit != "%" && !def.unit.empty()) r.Fail(p + "/unit", "expected \"%\" or \"\"");
        const json& mult = r.Array(b, p, "multiple", 2, 100);
        for (std::size_t l = 0; l < mult.size(); ++l) {
            const std::string lp = p + "/multiple/" + std::to_string(l);
            const int v = r.IntAt(mult[l], lp, 0, kMaxValue[i]);
            // A fresh record holds 0, and a stored value must name one level only.
            if (l == 0 && v != 0) r.Fail(lp, "the first level's value must be 0");
            // back() is the value pushed in the previous round, so 0, 5, 5 fails at the third.
            // RebithUpgrades::LevelOf depends on this rising order.
            if (l > 0 && v <= def.multiple.back()) r.Fail(lp, "expected a value above the level before");
            def.multiple.push_back(v);
        }
    }
    return out;
}

RebirthContent RebirthContent::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadContentFile(file));
}
