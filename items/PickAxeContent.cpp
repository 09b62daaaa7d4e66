/*
 * Reads the pickaxe tiers from JSON: Load fetches the text, and Parse checks it through a
 * ContentReader while filling the fixed array.
 */
#include "items/PickAxeContent.hpp"

#include "core/ContentFile.hpp"

#include <nlohmann/json.hpp>

using nlohmann::json;

std::filesystem::path PickAxeContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "pickaxes.json";
}

PickAxeContent PickAxeContent::Parse(const std::string& file, const std::string& text) {
    ContentReader r(file);
    const json root = r.Parse(text);
    r.Fields(root, "", {"comment", "tiers"});
    // The list is held to exactly kTiers entries, so out.tiers[i] below stays inside the array.
    const json& list = r.Array(root, "", "tiers", kTiers, kTiers);
    PickAxeContent out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& t = list[i];
        const std::string p = "/tiers/" + std::to_string(i);
        PickAxeTier& tier = out.tiers[i];
        // The first tier takes no price fields and keeps the defaults, cost "0" and gold; for i =
        // 1 to 4 both are read.
        if (i == 0) {
            r.Fields(t, p, {"icon", "tint"});
        } else {
            r.Fields(t, p, {"icon", "tint", "cost", "diamonds"});
            tier.cost = r.Amount(t, p, "cost");
            tier.diamonds = r.Bool(t, p, "diamonds");
        }
        tier.icon = r.Str(t, p, "icon");
        const ContentColor tint = r.Color(t, p, "tint");
        tier.tint = {tint.r, tint.g, tint.b, tint.a};
    }
    return out;
}

PickAxeContent PickAxeContent::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadContentFile(file));
}
