/*
 * Turns the spell book's JSON into pages of cards and a list of castable spells, refusing the
 * whole text at the first field that breaks a rule. Parse reads the pages first, then the fixed
 * spells, then the bursts, and last checks the spells against the cards. SpellReader does the
 * typed reads, while ReadCard and ReadCast add the rules that one entry can be judged by alone.
 * These checks rely on Fail throwing: the code after a test uses the value as if the test had
 * passed.
 */
#include "magic/SpellContent.hpp"

#include "combat/Player.hpp"

#include "combat/CombatKeys.hpp"
#include "core/ContentFile.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

using nlohmann::json;

namespace {

using Kind = CastSpellDef::Kind;

// The spells of the battle, with the key their component reads (none: the content chooses it).
struct KindName {
    std::string_view id;
    Kind kind;
    // When this is empty, Parse skips the key comparison; the spell still needs a card that stores
    // the key given by the content.
    std::string_view key;
};
// The rows are read in this order and fill the front of casts, so moving one changes the button
// order.
constexpr std::array<KindName, 9> kKinds{{{"rain", Kind::Rain, "BloodyDownpour"},
                                          {"arrows", Kind::Arrows, "PhantomArrows"},
                                          {"starfall", Kind::StarFall, "Skill5"},
                                          {"wounds", Kind::Wounds, "LaceratedWounds"},
                                          {"poison", Kind::Poison, "PoisonSplash"},
                                          {"deathmark", Kind::DeathMark, "DeathMark"},
                                          {"apathy", Kind::Apathy, ""},
                                          {"revival", Kind::Revival, "Skill6"},
                                          {"demonic", Kind::DemonicCall, "DemonicCall"}}};

// The keys whose level the battle reads into fixed tables, and the highest level those tables hold.
struct FixedTable {
    std::string_view key;
    // A card on this key may have at most maxLevel + 1 costs: for Spell1, five entries reach level
    // 4 and pass, while a sixth would reach level 5 and is refused.
    int maxLevel;
};
constexpr std::array<FixedTable, 13> kFixedTables{{{"Skill6", 5},
                                                   {"Spell1", 4},
                                                   {"Spell2", 4},
                                                   {"Spell3", 4},
                                                   {"Spell4", 4},
                                                   {"Spell5", 4},
                                                   {"Spell6", 4},
                                                   {"Beyond", 4},
                                                   {"Weakness", 4},
                                                   {"Necromancy", 4},
                                                   {"BloodLust", 4},
                                                   {"Blindness", 4},
                                                   {"DemonicCall", 4}}};

// A storage key: letters and digits.
bool IsKeyName(const std::string& s) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for a non-ASCII byte.
    return !s.empty() && s.size() <= 40 && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
    });
}

// Each read checks the type of the member before converting it and names its path on failure, so a
// wrong type ends as a content error instead of the JSON library's own exception.
class SpellReader : public ContentReader {
  public:
    using ContentReader::ContentReader;

    std::string Text(const json& obj, const std::string& path, const char* key) const {
        const json& v = Get(obj, path, key);
        if (!v.is_string()) Fail(path + "/" + key, "expected a text");
        return v.get<std::string>();
    }
    std::string KeyName(const json& obj, const std::string& path, const char* key) const {
        std::string s = Text(obj, path, key);
        if (!IsKeyName(s)) Fail(path + "/" + key, "expected letters and digits only, at most 40");
        return s;
    }
    std::string Caption(const json& obj, const std::string& path, const char* key) const {
        std::string s = Text(obj, path, key);
        if (!IsLowerIdentifier(s)) Fail(path + "/" + key, "expected a lower-case identifier");
        return s;
    }
    // Both the counts and the limits are inclusive. A number written as 3.0 is refused, because
    // the library holds it as floating point.
    std::vector<int> Ints(const json& obj, const std::string& path, const char* key, int lo, int hi,
                          std::size_t minCount, std::size_t maxCount) const {
        const json& v = Get(obj, path, key);
        const std::string p = path + "/" + key;
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
            Fail(p, "expected " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                        " whole numbers");
        std::vector<int> out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number_integer()) Fail(p + "/" + std::to_string(i), "expected a whole number");
            // Read wide and checked before it is narrowed, so 4294967297 is reported as out of
            // range instead of possibly wrapping to 1.
            const auto n = v[i].get<long long>();
            if (n < lo || n > hi)
                Fail(p + "/" + std::to_string(i),
                     std::to_string(n) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
            out.push_back(static_cast<int>(n));
        }
        return out;
    }
    // The limits are tested on the double; only a finite value within them is narrowed to float.
    float Seconds(const json& obj, const std::string& path, const char* key, double lo, double hi) const {
        const json& v = Get(obj, path, key);
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi)
            Fail(path + "/" + key, "expected seconds in " + std::to_string(lo) + ".." + std::to_string(hi));
        return static_cast<float>(v.get<double>());
    }
};

// Checks what one card can show by itself; uniqueness across the book and agreement with a cast
// spell are left to Parse. The costs come before the level limit and the figures because their
// count decides both.
SpellCardDef ReadCard(const SpellReader& r, const json& c, const std::string& p) {
    SpellCardDef d;
    d.card = r.KeyName(c, p, "card");
    d.key = r.KeyName(c, p, "key");
    d.caption = r.Caption(c, p, "caption");
    d.icon = r.Text(c, p, "icon");
    if (d.icon.empty() || d.icon.find("..") != std::string::npos)
        r.Fail(p + "/icon", "expected an icon name");
    d.white = r.Bool(c, p, "white");
    // Two entries at least: a card that cannot be learned would be a dead card.
    d.cost = r.Ints(c, p, "cost", 0, 100000, 2, 21);
    // The last entry is left out, as it is never paid and may be 0: costs 1, 2, 3, 0 give levels 0
    // to 3, and only the first three must be at least 1.
    for (std::size_t i = 0; i + 1 < d.cost.size(); ++i)
        if (d.cost[i] < 1) r.Fail(p + "/cost/" + std::to_string(i), "a level must cost at least one point");
    // The cooldown keys are wiped by a reload after death; a level stored under one would be lost.
    for (const SaveKey& k : CombatKeys::kTimerKeys)
        if (k.name() == d.key) r.Fail(p + "/key", "\"" + d.key + "\" is a cooldown key, cleared on death");
    for (const FixedTable& t : kFixedTables)
        if (t.key == d.key && d.maxLevel() > t.maxLevel)
            r.Fail(p + "/cost", "\"" + d.key + "\" goes up to level " + std::to_string(t.maxLevel) +
                                    "; this card would reach " + std::to_string(d.maxLevel()));
    // One figure for every level, level 0 included, hence exactly as many as there are costs.
    d.figures = r.Ints(c, p, "figures", 0, 100000, d.cost.size(), d.cost.size());
    d.unit = r.Text(c, p, "unit");
    if (d.unit != "percent" && d.unit != "seconds")
        r.Fail(p + "/unit", "expected \"percent\" or \"seconds\"");
    return d;
}

// The kind decides which fields are required and under which name the table stands: time, health
// or damageMult. Entry 0 belongs to level 0, so a table of six reaches level 5. For the revival,
// the comparison with the player's table covers the length as well as the values.
CastSpellDef ReadCast(const SpellReader& r, const json& c, const std::string& p, Kind kind,
                      const std::string& id) {
    CastSpellDef d;
    d.kind = kind;
    d.id = id;
    d.key = r.KeyName(c, p, "key");
    if (kind == Kind::Apathy)
        d.table = r.Ints(c, p, "time", 0, 3600, 2, 21);
    else if (kind == Kind::Revival)
        d.table = r.Ints(c, p, "health", 0, 100, 2, 21);
    else
        d.table = r.Ints(c, p, "damageMult", 0, 1000000, 2, 21);
    // The demonic call keeps cooldown 0 and an empty timer, and the empty timer is what leaves it
    // out of the duplicate check in Parse.
    if (kind != Kind::DemonicCall) {
        d.cooldown = r.Seconds(c, p, "cooldown", 1.0, 86400.0);
        d.timer = r.KeyName(c, p, "timer");
        d.white = r.Bool(c, p, "white");
    }
    if (kind == Kind::Burst) {
        // Read before the hits because it bounds them: with a length of 2 seconds, moments 0 and
        // 1.9 pass and 2 is refused.
        d.length = r.Seconds(c, p, "length", 0.1, 30.0);
        const json& hits = r.Get(c, p, "hits");
        if (!hits.is_array() || hits.empty() || hits.size() > 50)
            r.Fail(p + "/hits", "expected 1 to 50 moments");
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const std::string hp = p + "/hits/" + std::to_string(i);
            if (!hits[i].is_number() || !std::isfinite(hits[i].get<double>()) ||
                hits[i].get<double>() < 0.0 || hits[i].get<double>() >= d.length)
                r.Fail(hp, "expected a moment inside the animation");
            d.hitTimes.push_back(static_cast<float>(hits[i].get<double>()));
        }
    }
    // The revival gives back what the player's own table says; a card promising more would lie.
    if (kind == Kind::Revival &&
        !std::equal(d.table.begin(), d.table.end(), Player::rebornStat.begin(), Player::rebornStat.end()))
        r.Fail(p + "/health", "expected the player's revival table 0, 30, 40, 50, 70, 100");
    // The ward runs 30 seconds; a cooldown as short would keep it up for good.
    if (kind == Kind::Revival && d.cooldown <= 30.0f)
        r.Fail(p + "/cooldown", "must be longer than the 30-second ward");
    // The table holds seconds here and has at least two entries, so max_element always points at a
    // real one. A longest time of 30 needs a cooldown above 30; exactly 30 is refused.
    if (kind == Kind::Apathy &&
        d.cooldown <= static_cast<float>(*std::max_element(d.table.begin(), d.table.end())))
        r.Fail(p + "/cooldown", "must be longer than the longest apathy, so two casts never overlap");
    return d;
}

} // namespace

std::filesystem::path SpellContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "spells.json";
}

// Fills a local object and returns it only after the last check, so the caller gets a complete
// book or an exception, never a half-read one.
SpellContent SpellContent::Parse(const std::string& file, const std::string& text) {
    SpellReader r(file);
    const json doc = r.Parse(text);
    if (!doc.is_object()) r.Fail("", "expected an object");
    SpellContent s;
    // Declared outside the page loop, so a card name or key may occur once in the whole book, not
    // once per page. Two cards on one key would share a single stored level.
    std::set<std::string> cards, keys;

    const json& pages = r.Get(doc, "", "pages");
    if (!pages.is_array() || pages.empty() || pages.size() > 10) r.Fail("/pages", "expected 1 to 10 pages");
    for (std::size_t pi = 0; pi < pages.size(); ++pi) {
        const std::string pp = "/pages/" + std::to_string(pi);
        SpellPageDef page;
        page.caption = r.Caption(pages[pi], pp, "caption");
        const json& cols = r.Get(pages[pi], pp, "columns");
        if (!cols.is_array() || cols.size() != 2) r.Fail(pp + "/columns", "expected two columns");
        for (std::size_t ci = 0; ci < 2; ++ci) {
            const std::string cp = pp + "/columns/" + std::to_string(ci);
            if (!cols[ci].is_array() || cols[ci].empty() || cols[ci].size() > 6)
                r.Fail(cp, "expected 1 to 6 cards");
            for (std::size_t k = 0; k < cols[ci].size(); ++k) {
                const std::string p = cp + "/" + std::to_string(k);
                SpellCardDef card = ReadCard(r, cols[ci][k], p);
                if (!cards.insert(card.card).second) r.Fail(p + "/card", "\"" + card.card + "\" comes twice");
                if (!keys.insert(card.key).second) r.Fail(p + "/key", "\"" + card.key + "\" comes twice");
                // Moved only now, after the duplicate checks have used its name and key.
                page.columns[ci].push_back(std::move(card));
            }
        }
        s.pages.push_back(std::move(page));
    }

    const json& spells = r.Get(doc, "", "spells");
    if (!spells.is_object()) r.Fail("/spells", "expected an object by spell");
    std::set<std::string> timers;
    for (const KindName& k : kKinds) {
        // Copied into a string because a string_view does not promise the terminating zero that
        // c_str() below provides.
        const std::string id(k.id);
        s.casts.push_back(ReadCast(r, r.Get(spells, "/spells", id.c_str()), "/spells/" + id, k.kind, id));
        if (!k.key.empty() && s.casts.back().key != k.key)
            r.Fail("/spells/" + id + "/key",
                   "this spell's level is stored under \"" + std::string(k.key) + "\"");
    }
    const json& bursts = r.Get(doc, "", "bursts");
    if (!bursts.is_object() || bursts.size() > 8)
        r.Fail("/bursts", "expected up to eight burst spells by id");
    // The library keeps object members sorted by key, so the bursts follow the fixed spells in the
    // order of their ids, whatever their order in the text.
    for (const auto& [id, b] : bursts.items()) {
        if (!IsLowerIdentifier(id)) r.Fail("/bursts/" + id, "expected a lower-case identifier");
        s.casts.push_back(ReadCast(r, b, "/bursts/" + id, Kind::Burst, id));
    }
    // Every spell has its card, and the card's levels match the spell's table.
    for (std::size_t i = 0; i < s.casts.size(); ++i) {
        // The pages are complete by now, so FindCard searches the whole book. Costs 1, 2, 0 call
        // for a table of three entries, such as 0, 120, 150, and the card's figures must be the
        // same three numbers.
        const CastSpellDef& c = s.casts[i];
        const std::string p = (c.kind == Kind::Burst ? "/bursts/" : "/spells/") + c.id;
        const SpellCardDef* card = s.FindCard(c.key);
        if (!card) r.Fail(p + "/key", "no card stores \"" + c.key + "\"");
        if (card->cost.size() != c.table.size())
            r.Fail(p, "its table has " + std::to_string(c.table.size()) + " levels, its card " +
                          std::to_string(card->cost.size()));
        // This also carries the figures' limit of 100000 over to the damage tables, for which
        // ReadCast alone would accept up to 1000000.
        if (card->figures != c.table) r.Fail(p, "its card shows other figures than its table");
        // Looks back at earlier spells only, so a clash is reported at the later one. Without it
        // one card could raise two spells.
        for (std::size_t j = 0; j < i; ++j)
            if (s.casts[j].key == c.key) r.Fail(p + "/key", "\"" + c.key + "\" belongs to two spells");
        if (!c.timer.empty() && !timers.insert(c.timer).second)
            r.Fail(p + "/timer", "\"" + c.timer + "\" is the cooldown of two spells");
    }
    return s;
}

// The path goes along as text so that errors can name the file.
SpellContent SpellContent::Load(const std::filesystem::path& file) {
    return Parse(file.string(), ReadContentFile(file));
}

// The pointer leads into this object's pages and holds only while they live unchanged; a copy of
// the content has cards of its own. After Parse the keys are unique, so the first match is the
// only one.
const SpellCardDef* SpellContent::FindCard(const std::string& key) const {
    for (const SpellPageDef& page : pages)
        for (const auto& column : page.columns)
            for (const SpellCardDef& card : column)
                if (card.key == key) return &card;
    return nullptr;
}

// Gives the first spell of the kind. Parse adds each fixed kind once, but there may be several
// bursts, and asking for Burst gives the one whose id sorts first.
const CastSpellDef* SpellContent::FindCast(CastSpellDef::Kind kind) const {
    for (const CastSpellDef& c : casts)
        if (c.kind == kind) return &c;
    return nullptr;
}
