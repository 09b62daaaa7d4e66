#include "progression/RebirthContent.hpp"

#include "core/ContentDom.hpp"

using eng::JsonValue;

std::filesystem::path RebirthContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "rebirth.json";
}

RebirthContent RebirthContent::Parse(const std::string& file, const std::string& text) {
    const ContentDom d(file, text);
    d.Object(d.root(), "", {"comment", "bonuses"});
    const JsonValue& list = d.Array(d.root(), "", "bonuses", kKeys.size(), kKeys.size());
    RebirthContent out;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const JsonValue& b = list.items[i];
        const std::string p = "/bonuses/" + std::to_string(i);
        d.Object(b, p, {"key", "caption", "icon", "cost", "multiple", "unit"});
        RebirthBonusDef& def = out.bonuses[i];
        def.key = d.String(b, p, "key");
        if (def.key != kKeys[i])
            d.Fail(d.Get(b, p, "key"), p + "/key",
                   std::string("expected \"") + kKeys[i] + "\" in this place");
        def.caption = d.String(b, p, "caption");
        def.icon = d.String(b, p, "icon");
        if (def.caption.empty()) d.Fail(d.Get(b, p, "caption"), p + "/caption", "expected a caption key");
        if (def.icon.empty()) d.Fail(d.Get(b, p, "icon"), p + "/icon", "expected an icon name");
        def.cost = d.Int(b, p, "cost", 1, 1000000000);
        def.unit = d.String(b, p, "unit");
        if (def.unit != "%" && !def.unit.empty())
            d.Fail(d.Get(b, p, "unit"), p + "/unit", "expected \"%\" or \"\"");
        const JsonValue& mult = d.Array(b, p, "multiple", 2, 100);
        for (std::size_t l = 0; l < mult.items.size(); ++l) {
            const std::string lp = p + "/multiple/" + std::to_string(l);
            const int v = d.IntValue(mult.items[l], lp, 0, kMaxValue[i]);
            // A fresh record holds 0, and a stored value must name one level only.
            if (l == 0 && v != 0) d.Fail(mult.items[l], lp, "the first level's value must be 0");
            if (l > 0 && v <= def.multiple.back())
                d.Fail(mult.items[l], lp, "expected a value above the level before");
            def.multiple.push_back(v);
        }
    }
    return out;
}

const RebirthContent& RebirthContent::Default() {
    static const RebirthContent content = [] {
        const std::filesystem::path f = DefaultFile();
        return Parse(f.string(), ReadContentFile(f));
    }();
    return content;
}
