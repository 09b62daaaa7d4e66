/*
 * Turns the potion button JSON into a PotionContent, or stops at the first bad field. Load reads
 * the file and hands its text to Parse, which checks the four slots in order and then the offer.
 * Key vets the save keys, and kKinds maps the text of a kind to its enum value. A slot is appended
 * only after its checks, so later slots are compared with accepted ones alone.
 */
#include "timers/PotionContent.hpp"

#include "core/ContentFile.hpp"
#include "core/InventoryItem.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

using nlohmann::json;

namespace {

constexpr std::array<std::pair<const char*, PoitionUse::Kind>, 4> kKinds{
    {{"health", PoitionUse::Kind::Hp},
     {"damage", PoitionUse::Kind::Dmg},
     {"critical", PoitionUse::Kind::Crit},
     {"dodge", PoitionUse::Kind::Miss}}};

// A save key: letters and digits only, as every key the game writes.
std::string Key(const ContentReader& r, const json& obj, const std::string& path) {
    const std::string key = r.Str(obj, path, "key");
    // The unsigned char parameter matters: std::isalnum is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    if (key.empty() || !std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); }))
        r.Fail(path + "/key", "expected a save key of letters and digits");
    return key;
}

} // namespace

PotionContent PotionContent::Parse(const std::string& file, const std::string& text) {
    ContentReader r(file);
    const json doc = r.Parse(text);
    if (!doc.is_object()) r.Fail("", "expected an object");
    PotionContent c;
    const json& slots = r.Get(doc, "", "slots");
    if (!slots.is_array() || slots.size() != kSlots) r.Fail("/slots", "expected the four potion buttons");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string p = "/slots/" + std::to_string(i);
        const json& s = slots[i];
        if (!s.is_object()) r.Fail(p, "expected an object");
        PotionSlotDef d;
        const std::string kind = r.Str(s, p, "kind");
        const auto found =
            std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return kind == k.first; });
        if (found == kKinds.end()) r.Fail(p + "/kind", "expected health, damage, critical or dodge");
        d.kind = found->second;
        // Four buttons, four kinds and no repeats together mean that a valid file uses each kind
        // exactly once.
        for (const PotionSlotDef& before : c.slots)
            if (before.kind == d.kind) r.Fail(p + "/kind", "each kind has one button");
        // The range starts at 1, so id 0 is refused, and ends at the last id below Count.
        d.item = r.Int(s, p, "item", 1, ItemIds::Count - 1);
        d.key = Key(r, s, p);
        for (const PotionSlotDef& before : c.slots)
            if (before.key == d.key) r.Fail(p + "/key", "two buttons share one key");
        d.reloadTime = r.Float(s, p, "reloadTime", 6.0f, 86400.0f);
        d.small = r.BoolOr(s, p, "small", false);
        d.epic = r.BoolOr(s, p, "epic", false);
        if (d.epic && d.kind != PoitionUse::Kind::Hp) r.Fail(p + "/epic", "only a health potion is epic");
        c.slots.push_back(std::move(d));
    }
    const json& offer = r.Get(doc, "", "offer");
    if (!offer.is_object()) r.Fail("/offer", "expected an object");
    c.offerKey = Key(r, offer, "/offer");
    // At most a week: 86400 * 7 = 604800 seconds.
    c.offerReloadTime = r.Float(offer, "/offer", "reloadTime", 1.0f, 86400.0f * 7);
    return c;
}

PotionContent PotionContent::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadContentFile(file));
}
