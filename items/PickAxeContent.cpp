#include "items/PickAxeContent.hpp"

#include "core/ContentDom.hpp"

using eng::JsonValue;

std::filesystem::path PickAxeContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "pickaxes.json";
}

PickAxeContent PickAxeContent::Parse(const std::string& file, const std::string& text) {
    const ContentDom d(file, text);
    d.Object(d.root(), "", {"comment", "tiers"});
    const JsonValue& list = d.Array(d.root(), "", "tiers", kTiers, kTiers);
    PickAxeContent out;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const JsonValue& t = list.items[i];
        const std::string p = "/tiers/" + std::to_string(i);
        PickAxeTier& tier = out.tiers[i];
        if (i == 0) {
            d.Object(t, p, {"icon", "tint"});
        } else {
            d.Object(t, p, {"icon", "tint", "cost", "diamonds"});
            tier.cost = d.Amount(t, p, "cost");
            tier.diamonds = d.Bool(t, p, "diamonds");
        }
        tier.icon = d.String(t, p, "icon");
        if (tier.icon.empty()) d.Fail(d.Get(t, p, "icon"), p + "/icon", "expected an icon name");
        tier.tint = d.Color(t, p, "tint");
    }
    return out;
}

const PickAxeContent& PickAxeContent::Default() {
    static const PickAxeContent content = [] {
        const std::filesystem::path f = DefaultFile();
        return Parse(f.string(), ReadContentFile(f));
    }();
    return content;
}
