/*
 * Turns the clip, enemy, map and achievement JSON into checked tables. Parse works in dependency
 * order: clip sets first, then enemies, which look up their clip set, then maps, which look up
 * their enemies. A broken rule throws ContentError naming file and field, so a caller gets a
 * complete GameContent or none. Enemies point into the clipSets_ of their own object, and Relink
 * must renew those pointers after a parse or a copy. Achievements take a separate path and touch
 * none of the other tables.
 */
#include "core/GameContent.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <sstream>

using nlohmann::json;

// The first match wins; in a parsed clip that is the earliest one, because ParseClips insists on
// time order. Null when the clip has no such event.
const AnimEvent* AnimClip::FindEvent(const std::string& function) const {
    for (const auto& e : events)
        if (e.function == function) return &e;
    return nullptr;
}

// The result points into clips, and ParseClips relies on that to work out a clip's index. Adding a
// clip afterwards can invalidate the pointer.
const AnimClip* ClipSet::Find(const std::string& clipName) const {
    for (const auto& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

namespace {

// The field kinds of the map, enemy, clip and achievement tables.
class Reader : public ContentReader {
  public:
    using ContentReader::ContentReader;

    // Declaring this name hides both Array overloads of the base class, so the version with size
    // limits cannot be called plainly on a Reader; callers check sizes themselves.
    const json& Array(const json& obj, const std::string& path, const char* key) const {
        const json& v = Get(obj, path, key);
        if (!v.is_array()) Fail(path + "/" + key, "expected an array");
        return v;
    }

    float Float(const json& obj, const std::string& path, const char* key, float lo, float hi) const {
        return FloatAt(Get(obj, path, key), path + "/" + key, lo, hi);
    }

    float FloatOr(const json& obj, const std::string& path, const char* key, float def, float lo,
                  float hi) const {
        // An absent field returns def as it is, without a range check; a present one must pass the
        // check.
        if (!Has(obj, key)) return def;
        return Float(obj, path, key, lo, hi);
    }

    float FloatAt(const json& v, const std::string& p, float lo, float hi) const {
        if (!v.is_number()) Fail(p, "expected a number");
        double d = v.get<double>();
        // Bounds often come from other float fields; allow their rounding.
        constexpr double kSlack = 1e-5;
        // Written as a negated "inside" test so that NaN fails as well. Example for the slack: a
        // clip length of 0.7 is stored as the float 0.69999999, and an event at 0.7 would
        // otherwise count as past the end. The value is not clamped, so a result may lie up to
        // 0.00001 outside the bounds.
        if (!(d >= lo - kSlack && d <= hi + kSlack)) {
            std::ostringstream s;
            s << d << " is outside " << lo << ".." << hi;
            Fail(p, s.str());
        }
        return static_cast<float>(d);
    }

    bool BoolOr(const json& obj, const std::string& path, const char* key, bool def) const {
        if (!Has(obj, key)) return def;
        return Bool(obj, path, key);
    }

    std::string Str(const json& obj, const std::string& path, const char* key) const {
        return StrAt(Get(obj, path, key), path + "/" + key);
    }

    std::string StrAt(const json& v, const std::string& p) const {
        if (!v.is_string()) Fail(p, "expected a text");
        auto s = v.get<std::string>();
        if (s.empty()) Fail(p, "is empty");
        return s;
    }

    // An empty result can only mean that the field is absent, since Str refuses a field that is
    // present but empty.
    std::string StrOr(const json& obj, const std::string& path, const char* key) const {
        if (!Has(obj, key)) return {};
        return Str(obj, path, key);
    }

    Localized Texts(const json& obj, const std::string& path, const char* key) const {
        const json& v = Get(obj, path, key);
        std::string p = path + "/" + key;
        // The count is checked before the loop, so v[i] below cannot run past the array. A failure
        // inside the loop names the single text, such as "/maps/0/name/2" for the Ukrainian one.
        if (!v.is_array() || v.size() != kLanguageCount)
            Fail(p, "expected " + std::to_string(kLanguageCount) +
                        " texts (Russian, English, Ukrainian, Hindi)");
        Localized out;
        for (int i = 0; i < kLanguageCount; ++i)
            out[i] = StrAt(v[i], p + "/" + std::to_string(i));
        return out;
    }

    // Takes the text form alone; an array of channels fails in StrAt with "expected a text".
    ContentColor Color(const json& obj, const std::string& path, const char* key) const {
        std::string p = path + "/" + key;
        std::string s = StrAt(Get(obj, path, key), p);
        // Reads the two hex digits at `at` and at + 1 without a bounds check, so it may run only
        // after the length test below. "80" gives 8 * 16 + 0 = 128, then 128 / 255, about 0.502.
        auto hex = [&](size_t at) {
            int v = 0;
            for (size_t i = at; i < at + 2; ++i) {
                char c = s[i];
                int d = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
                if (d < 0) Fail(p, "\"" + s + "\" is not a colour #rrggbb or #rrggbbaa");
                v = v * 16 + d;
            }
            return static_cast<float>(v) / 255.0f;
        };
        if (s[0] != '#' || (s.size() != 7 && s.size() != 9))
            Fail(p, "\"" + s + "\" is not a colour #rrggbb or #rrggbbaa");
        // Six digits leave alpha at 1. "#ff8000" becomes r 1, g 0.502, b 0, a 1.
        ContentColor c{hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return c;
    }

    Gradient GradientOf(const json& obj, const std::string& path, const char* key) const {
        const json& g = Get(obj, path, key);
        std::string p = path + "/" + key;
        // Passing p rather than path makes a failure name the inner field, for example
        // "/maps/2/backgroundDay/top".
        return Gradient{Color(g, p, "top"), Color(g, p, "bottom")};
    }

    // Keeps list order and duplicates and accepts an empty array; a minimum count is the caller's
    // business.
    std::vector<std::string> Names(const json& obj, const std::string& path, const char* key) const {
        const json& a = Array(obj, path, key);
        std::vector<std::string> out;
        std::string p = path + "/" + key;
        for (size_t i = 0; i < a.size(); ++i)
            out.push_back(StrAt(a[i], p + "/" + std::to_string(i)));
        return out;
    }
};

bool IsIconName(const std::string& s) {
    if (s.empty() || s.front() == '-' || s.back() == '-') return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// Extends a JSON pointer by an array index: "/maps" and 2 give "/maps/2".
std::string Path(const std::string& base, size_t i) {
    return base + "/" + std::to_string(i);
}

// The four clips every enemy animator plays, with the trigger each one answers to.
struct RequiredClip {
    const char* name;
    const char* trigger;
    bool loop;
};
// ParseClips holds each set to this table by name, trigger and loop flag. Further clips are
// allowed, but BuildController adds no transition into them, so a new clip name needs one there to
// be reached by trigger.
constexpr RequiredClip kRequiredClips[] = {
    {"idle", "", true}, {"atack", "atack", false}, {"damaged", "damaged", false}, {"die", "die", false}};

// The enemy animator: any state but "die" goes to "die" on its trigger; idle and damaged start the
// strike; a hit restarts the damaged clip; strike and damaged return to idle at their end.
std::shared_ptr<const eng::AnimatorController> BuildController(const Reader& r, const std::string& path,
                                                               const ClipSet& set) {
    // The controller is described as a JSON document and handed to the engine's own loader, which
    // then applies its own checks to it.
    json doc;
    doc["parameters"] = json::array();
    for (const char* t : {"atack", "damaged", "die"})
        doc["parameters"].push_back({{"name", t}, {"type", "trigger"}});
    doc["clips"] = json::array();
    doc["states"] = json::array();
    for (const auto& c : set.clips) {
        // Starting from json::array() writes an empty list for a clip without events; a default
        // json value would be written as null.
        json events = json::array();
        for (const auto& e : c.events) {
            json ev = {{"time", e.time}, {"function", e.function}};
            if (!e.parameter.empty()) ev["string"] = e.parameter;
            events.push_back(ev);
        }
        // Only timing, looping and events go to the animator. The clip's keys stay in AnimClip and
        // are not part of this document.
        doc["clips"].push_back(
            {{"name", c.name}, {"length", c.length}, {"loop", c.loop}, {"events", events}});
        // State and clip share one name, which is why the transitions below can use clip names
        // directly.
        doc["states"].push_back({{"name", c.name}, {"clip", c.name}});
    }
    // This state and those named in the transitions exist because ParseClips checks the required
    // clips before it calls this function.
    doc["default"] = "idle";
    auto on = [](const char* from, const char* to, const char* trigger) {
        return json{
            {"from", from}, {"to", to}, {"conditions", json::array({{{"param", trigger}, {"mode", "if"}}})}};
    };
    // There is no "atack" to "damaged" entry, so a hit during the strike does not cut the strike
    // clip short. Nothing leads out of "die", which makes it the final state.
    doc["transitions"] = json::array({
        on("*", "die", "die"),
        on("idle", "atack", "atack"),
        on("damaged", "atack", "atack"),
        on("idle", "damaged", "damaged"),
        on("damaged", "damaged", "damaged"),
        json{{"from", "atack"}, {"to", "idle"}, {"exitTime", 1.0}},
        json{{"from", "damaged"}, {"to", "idle"}, {"exitTime", 1.0}},
    });
    // An animator error is turned into a ContentError at the clip set's path, so a loader's caller
    // meets the same kind of error as for a bad field.
    try {
        return eng::AnimatorController::FromJson(doc.dump(), path);
    } catch (const eng::AnimatorDataError& e) {
        r.Fail(path, std::string("cannot become an animator: ") + e.what());
    }
}

// Reads every set, checks each clip alone, then checks the set as a whole, and builds the
// controller last. ParseEnemies depends on the guarantees made here.
std::vector<ClipSet> ParseClips(const std::string& file, const std::string& text) {
    Reader r(file);
    json root = r.Parse(text);
    const json& sets = r.Get(root, "", "sets");
    if (!sets.is_object() || sets.empty()) r.Fail("/sets", "expected an object of clip sets");
    std::vector<ClipSet> out;
    // nlohmann's default object type sorts its keys, so the sets come out in name order, not in
    // file order.
    for (const auto& [setName, clipsJson] : sets.items()) {
        std::string sp = "/sets/" + setName;
        if (!IsLowerIdentifier(setName)) r.Fail(sp, "clip set names are lower-case identifiers");
        if (!clipsJson.is_array()) r.Fail(sp, "expected an array of clips");
        ClipSet set;
        set.name = setName;
        for (size_t i = 0; i < clipsJson.size(); ++i) {
            const json& cj = clipsJson[i];
            std::string cp = Path(sp, i);
            AnimClip clip;
            clip.name = r.Str(cj, cp, "name");
            // May be empty (the idle clip has no trigger), so not read as a text field.
            if (r.Has(cj, "trigger")) {
                const json& t = cj.at("trigger");
                if (!t.is_string()) r.Fail(cp + "/trigger", "expected a text");
                clip.trigger = t.get<std::string>();
            }
            // Read before events and keys because it is the upper bound for their times. The
            // minimum of 0.01 also rules out a clip of zero length.
            clip.length = r.Float(cj, cp, "length", 0.01f, 60.0f);
            clip.loop = r.BoolOr(cj, cp, "loop", false);
            if (r.Has(cj, "events")) {
                const json& ev = r.Array(cj, cp, "events");
                // Starting at 0 and refusing only a smaller time lets events share a moment: 0.2,
                // 0.2 passes, while 0.3, 0.2 fails.
                float last = 0;
                for (size_t k = 0; k < ev.size(); ++k) {
                    std::string ep = Path(cp + "/events", k);
                    AnimEvent e;
                    e.time = r.Float(ev[k], ep, "time", 0.0f, clip.length);
                    if (e.time < last) r.Fail(ep + "/time", "events must be in time order");
                    last = e.time;
                    e.function = r.Str(ev[k], ep, "function");
                    e.parameter = r.StrOr(ev[k], ep, "string");
                    clip.events.push_back(std::move(e));
                }
            }
            if (r.Has(cj, "keys")) {
                const json& ks = r.Array(cj, cp, "keys");
                // Starting at -1 lets the first key sit at time 0 although equal times are
                // refused: 0, 0.1 passes and 0, 0 fails. No two keys of a clip therefore share a
                // time.
                float last = -1;
                for (size_t k = 0; k < ks.size(); ++k) {
                    std::string kp = Path(cp + "/keys", k);
                    AnimKey key;
                    key.time = r.Float(ks[k], kp, "time", 0.0f, clip.length);
                    if (key.time <= last) r.Fail(kp + "/time", "keys must be in strictly rising time order");
                    last = key.time;
                    // Each default is the neutral value (no offset, scale 1, no rotation, full
                    // alpha, no flash), so a key needs to list only what differs. An omitted value
                    // does not carry over from the key before.
                    key.x = r.FloatOr(ks[k], kp, "x", 0, -2000, 2000);
                    key.y = r.FloatOr(ks[k], kp, "y", 0, -2000, 2000);
                    key.scale = r.FloatOr(ks[k], kp, "scale", 1, 0, 10);
                    key.rotation = r.FloatOr(ks[k], kp, "rotation", 0, -720, 720);
                    key.alpha = r.FloatOr(ks[k], kp, "alpha", 1, 0, 1);
                    key.flash = r.FloatOr(ks[k], kp, "flash", 0, 0, 1);
                    clip.keys.push_back(key);
                }
            }
            // Done before the push, so Find sees only the earlier clips. With two clips of one
            // name, later lookups would find the first and ignore the second.
            if (set.Find(clip.name)) r.Fail(cp + "/name", "clip \"" + clip.name + "\" appears twice");
            set.clips.push_back(std::move(clip));
        }
        for (const auto& req : kRequiredClips) {
            const AnimClip* c = set.Find(req.name);
            if (!c) r.Fail(sp, std::string("has no \"") + req.name + "\" clip");
            // The file may list clips in any order, so the index is recovered from the pointer's
            // distance to the start of the vector. The third clip gives 2, and the error then
            // names that entry.
            size_t idx = static_cast<size_t>(c - set.clips.data());
            std::string cp = Path(sp, idx);
            if (c->trigger != req.trigger)
                r.Fail(cp + "/trigger",
                       std::string("the \"") + req.name + "\" clip plays on trigger \"" + req.trigger + "\"");
            if (c->loop != req.loop)
                r.Fail(cp + "/loop",
                       std::string("the \"") + req.name + "\" clip must " + (req.loop ? "loop" : "not loop"));
        }
        // Cannot be null, as the loop above has already failed any set without this clip; the same
        // holds for "die" below.
        const AnimClip* atack = set.Find("atack");
        int hits = static_cast<int>(std::count_if(atack->events.begin(), atack->events.end(),
                                                  [](const AnimEvent& e) { return e.function == "hit"; }));
        // ParseEnemies takes the time of this event without a null check, so at least one is
        // required; a second would make the moment of the strike ambiguous.
        if (hits != 1)
            r.Fail(sp, "the \"atack\" clip needs exactly one \"hit\" event (the moment the strike lands)");
        const AnimClip* die = set.Find("die");
        // The small margin lets a length written exactly at the limit pass despite float rounding.
        if (die->length > GameContent::kDieClipMax + 1e-6f)
            r.Fail(Path(sp, static_cast<size_t>(die - set.clips.data())) + "/length",
                   "a \"die\" clip longer than 0.2 s is cut off when the enemy is removed");
        // Must come after the checks above, because the controller's default state and transitions
        // name the required clips.
        set.controller = BuildController(r, sp, set);
        out.push_back(std::move(set));
    }
    return out;
}

// The match is exact and case-sensitive. Fail does not return, so no value is needed after the
// last line.
EnemyKind KindOf(const Reader& r, const json& ej, const std::string& ep) {
    std::string k = r.Str(ej, ep, "kind");
    if (k == "ordinary") return EnemyKind::Ordinary;
    if (k == "epic") return EnemyKind::Epic;
    if (k == "passive") return EnemyKind::Passive;
    r.Fail(ep + "/kind", "\"" + k + "\" is not one of ordinary, epic, passive");
}

// Needs the finished clip sets. It only reads from them and leaves the enemy's clips pointer
// unset, because the final home of the sets is known only to GameContent; Relink fills it in.
std::vector<EnemyDef> ParseEnemies(const ContentSources& src, const std::vector<ClipSet>& sets) {
    Reader r(src.enemiesFile);
    json root = r.Parse(src.enemiesText);
    const json& arr = r.Array(root, "", "enemies");
    if (arr.empty()) r.Fail("/enemies", "no enemies");
    std::vector<EnemyDef> out;
    std::set<std::string> ids;
    // The form of the name is checked in any case, the file itself only when an icon folder was
    // given. That lets texts be parsed without the assets at hand.
    auto checkIcon = [&](const std::string& icon, const std::string& p) {
        if (!IsIconName(icon)) r.Fail(p, "\"" + icon + "\" is not an icon name");
        if (src.iconDir && !std::filesystem::exists(*src.iconDir / (icon + ".svg")))
            r.Fail(p, "no icon \"" + icon + "\" in " + src.iconDir->string());
    };
    for (size_t i = 0; i < arr.size(); ++i) {
        const json& ej = arr[i];
        std::string ep = Path("/enemies", i);
        EnemyDef e;
        e.id = r.Str(ej, ep, "id");
        if (!IsLowerIdentifier(e.id)) r.Fail(ep + "/id", "\"" + e.id + "\" is not a lower-case identifier");
        // insert reports false in `second` when the id is already in the set. Ids must be unique
        // because FindEnemy returns the first match.
        if (!ids.insert(e.id).second) r.Fail(ep + "/id", "\"" + e.id + "\" appears twice");
        e.name = r.Texts(ej, ep, "name");
        e.icon = r.Str(ej, ep, "icon");
        checkIcon(e.icon, ep + "/icon");
        e.tint = r.Color(ej, ep, "tint");
        e.scale = r.FloatOr(ej, ep, "scale", 1, 0.2f, 3);
        e.kind = KindOf(r, ej, ep);
        // Derived from kind instead of being read, so the two cannot disagree.
        e.epic = e.kind == EnemyKind::Epic;
        e.hpMult = r.Int(ej, ep, "hpMult", 1, 100000);
        e.damageMult = r.Int(ej, ep, "damageMult", 1, 100000);
        e.expMult = r.Int(ej, ep, "expMult", 1, 100000);
        e.goldMult = r.Int(ej, ep, "goldMult", 1, 100000);
        e.timeToAtackMin = r.Float(ej, ep, "timeToAtackMin", 0.2f, 60);
        e.timeToAtackMax = r.Float(ej, ep, "timeToAtackMax", 0.2f, 60);
        // Equal values are accepted and make the range a single value.
        if (e.timeToAtackMax < e.timeToAtackMin) r.Fail(ep + "/timeToAtackMax", "is below timeToAtackMin");
        e.suicideAtack = r.BoolOr(ej, ep, "suicideAtack", false);
        e.helpersDoNotAttack = r.BoolOr(ej, ep, "helpersDoNotAttack", false);
        e.skillDoNotAttack = r.BoolOr(ej, ep, "skillDoNotAttack", false);
        e.atackEffect = r.StrOr(ej, ep, "atackEffect");
        if (!e.atackEffect.empty()) checkIcon(e.atackEffect, ep + "/atackEffect");
        // Runs after the optional read above, where an empty text stands for an absent effect;
        // only exploding enemies are obliged to have one.
        if (e.suicideAtack && e.atackEffect.empty())
            r.Fail(ep + "/atackEffect", "an exploding enemy needs its explosion effect");
        e.animation = r.Str(ej, ep, "animation");
        auto set =
            std::find_if(sets.begin(), sets.end(), [&](const ClipSet& s) { return s.name == e.animation; });
        if (set == sets.end())
            r.Fail(ep + "/animation", "no clip set \"" + e.animation + "\" in " + src.clipsFile);
        // Neither lookup can return null: ParseClips accepts a set only with an "atack" clip that
        // holds exactly one "hit" event.
        e.animAtackTime = set->Find("atack")->FindEvent("hit")->time;
        // The enemy ignores taps from the start of its strike until the next pause begins, so the
        // wind-up must stay well inside the shortest pause or the enemy becomes nearly untouchable.
        if (e.animAtackTime * 2 > e.timeToAtackMin)
            r.Fail(ep + "/timeToAtackMin",
                   "shorter than twice the strike wind-up of clip set \"" + e.animation + "\"");
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace

// The order of the steps matters: each table is checked against the ones already stored in c. The
// maps come last and also show which enemies are in use.
GameContent GameContent::Parse(const ContentSources& src) {
    GameContent c;
    c.clipSets_ = ParseClips(src.clipsFile, src.clipsText);
    c.enemies_ = ParseEnemies(src, c.clipSets_);

    Reader r(src.mapsFile);
    json root = r.Parse(src.mapsText);
    const json& maps = r.Array(root, "", "maps");
    if (maps.empty() || maps.size() > static_cast<size_t>(kMaterialCount))
        r.Fail("/maps", "expected 1 to " + std::to_string(kMaterialCount) + " maps, one per ore");

    // Collects every enemy id that passes a list check, for the search for unused enemies at the
    // end.
    std::set<std::string> used;
    // Resolves the names of one list against c.enemies_, which must already be filled, and refuses
    // an enemy of another kind. It returns the names, not pointers, so the lists stay valid when
    // the content is copied.
    auto enemyList = [&](const json& obj, const std::string& path, const char* key, EnemyKind kind,
                         size_t minCount) {
        std::vector<std::string> names = r.Names(obj, path, key);
        std::string p = path + "/" + key;
        if (names.size() < minCount) r.Fail(p, "needs at least " + std::to_string(minCount) + " enemies");
        for (size_t i = 0; i < names.size(); ++i) {
            const EnemyDef* e = c.FindEnemy(names[i]);
            if (!e) r.Fail(Path(p, i), "no enemy \"" + names[i] + "\" in " + src.enemiesFile);
            if (e->kind != kind) {
                // Indexed by the enum's value, so the order of these words must follow the order
                // of EnemyKind.
                static const char* kKindName[] = {"ordinary", "epic", "passive"};
                r.Fail(Path(p, i), "\"" + names[i] + "\" is " + kKindName[static_cast<int>(e->kind)] +
                                       ", this list takes " + kKindName[static_cast<int>(kind)] + " enemies");
            }
            used.insert(names[i]);
        }
        return names;
    };

    // Carries the level of the previous map so that the list never goes down. Levels 0, 5, 5, 12
    // pass; 0, 5, 4 fails at the third map.
    int lastLevel = 0;
    for (size_t i = 0; i < maps.size(); ++i) {
        const json& mj = maps[i];
        std::string mp = Path("/maps", i);
        MapDef m;
        m.id = r.Int(mj, mp, "id", 0, kMaterialCount - 1);
        // An id equal to the list position is what lets Map use the id directly as an index.
        if (m.id != static_cast<int>(i))
            r.Fail(mp + "/id", "map ids follow the list order, expected " + std::to_string(i));
        m.mapName = r.Str(mj, mp, "mapName");
        m.name = r.Texts(mj, mp, "name");
        m.oreId = r.Int(mj, mp, "oreId", 0, ItemIds::Count - 1);
        // The ore follows from the id, so the field is only a cross-check: map 2 must name item
        // FirstOre + 2.
        if (m.oreId != ItemIds::FirstOre + m.id)
            r.Fail(mp + "/oreId", "map " + std::to_string(m.id) + " drops the ore of material " +
                                      std::to_string(m.id) + ", item " +
                                      std::to_string(ItemIds::FirstOre + m.id) + ", not " +
                                      std::to_string(m.oreId));
        m.needLevelToOpen = r.Int(mj, mp, "needLevelToOpen", 0, kMaxLevel);
        if (i == 0 && m.needLevelToOpen != 0)
            r.Fail(mp + "/needLevelToOpen", "the first map must be open from level 0");
        if (m.needLevelToOpen < lastLevel) r.Fail(mp + "/needLevelToOpen", "lower than the map before it");
        lastLevel = m.needLevelToOpen;
        m.backgroundDay = r.GradientOf(mj, mp, "backgroundDay");
        m.backgroundNight = r.GradientOf(mj, mp, "backgroundNight");
        m.dayLightC = r.Color(mj, mp, "dayLightC");
        m.daySkyC = r.Color(mj, mp, "daySkyC");
        m.nightLightC = r.Color(mj, mp, "nightLightC");
        m.nightSkyC = r.Color(mj, mp, "nightSkyC");
        // Two ordinary enemies at least: the spawner never repeats the one before.
        m.enemies = enemyList(mj, mp, "enemies", EnemyKind::Ordinary, 2);
        m.epicEnemies = enemyList(mj, mp, "epicEnemies", EnemyKind::Epic, 1);
        c.maps_.push_back(std::move(m));
    }
    // This list sits at the top of the file and not in a map, so the empty base path gives
    // "/passiveEnemies".
    c.passiveEnemies_ = enemyList(root, "", "passiveEnemies", EnemyKind::Passive, 1);

    // An enemy that no list names is refused, so a forgotten entry shows up at load time. The
    // error is thrown directly because r would name the maps file, while the fault lies in the
    // enemies file; it carries no line number.
    for (size_t i = 0; i < c.enemies_.size(); ++i)
        if (!used.count(c.enemies_[i].id))
            throw ContentError(src.enemiesFile, Path("/enemies", i) + "/id",
                               "\"" + c.enemies_[i].id + "\" is on no map of " + src.mapsFile);
    // Both vectors have their final contents by now; linking earlier could leave pointers to clip
    // sets that have since moved.
    c.Relink();
    return c;
}

// Reads all three files before parsing any, so an unreadable file is reported ahead of a content
// mistake in another. Without iconDir, icon files are not looked up.
GameContent GameContent::Load(const std::filesystem::path& dir,
                              std::optional<std::filesystem::path> iconDir) {
    ContentSources s;
    s.clipsFile = (dir / "clips.json").string();
    s.enemiesFile = (dir / "enemies.json").string();
    s.mapsFile = (dir / "maps.json").string();
    s.clipsText = ReadContentFile(s.clipsFile);
    s.enemiesText = ReadContentFile(s.enemiesFile);
    s.mapsText = ReadContentFile(s.mapsFile);
    s.iconDir = std::move(iconDir);
    return Parse(s);
}

GameContent GameContent::LoadDefault() {
    // The folder is a macro fixed at build time, so the program looks for its assets where the
    // build said they are.
    std::filesystem::path assets = TAPFORGE_ASSET_DIR;
    // Passing the icon folder turns on the file check, so a missing enemy icon or effect makes the
    // load fail.
    return Load(assets / "content", assets / "icons");
}

// The copied enemies still point at the clip sets of `other` and would dangle once it is gone;
// Relink aims them at this object's own copies.
GameContent::GameContent(const GameContent& other)
    : clipSets_(other.clipSets_), enemies_(other.enemies_), maps_(other.maps_),
      passiveEnemies_(other.passiveEnemies_) {
    Relink();
}

// Needs the same relinking as the copy constructor. A table added to the class must be added in
// both places.
GameContent& GameContent::operator=(const GameContent& other) {
    if (this != &other) {
        clipSets_ = other.clipSets_;
        enemies_ = other.enemies_;
        maps_ = other.maps_;
        passiveEnemies_ = other.passiveEnemies_;
        Relink();
    }
    return *this;
}

// Looks up each clip set again by name. Call it after any change to clipSets_ or enemies_; in
// parsed content the lookup always succeeds, as ParseEnemies has checked the name.
void GameContent::Relink() {
    for (auto& e : enemies_)
        e.clips = FindClipSet(e.animation);
}

const MapDef& GameContent::Map(int mapId) const {
    // An id out of range falls back to the first map: with five maps, -1 and 7 both give map 0.
    // front() needs a list that is not empty, which Parse ensures.
    if (mapId < 0 || mapId >= static_cast<int>(maps_.size())) return maps_.front();
    return maps_[static_cast<size_t>(mapId)];
}

// Also used by Parse while the maps are being read. Null for an unknown id; the pointer lasts as
// long as enemies_ is unchanged.
const EnemyDef* GameContent::FindEnemy(const std::string& id) const {
    for (const auto& e : enemies_)
        if (e.id == id) return &e;
    return nullptr;
}

const ClipSet* GameContent::FindClipSet(const std::string& name) const {
    for (const auto& s : clipSets_)
        if (s.name == name) return &s;
    return nullptr;
}

// Stands apart from Parse and returns its list to the caller instead of storing it.
std::vector<AchievementDef> GameContent::ParseAchievements(const std::string& file, const std::string& text) {
    Reader r(file);
    json root = r.Parse(text);
    const json& arr = r.Array(root, "", "achievements");
    // The count must match exactly; together with the index check below, each index from 0 up
    // occurs once and entry i describes achievement i.
    if (arr.size() != static_cast<size_t>(kAchievementCount))
        r.Fail("/achievements", "expected " + std::to_string(kAchievementCount) +
                                    " achievements (indices 0 to " + std::to_string(kAchievementCount - 1) +
                                    "), found " + std::to_string(arr.size()));
    std::vector<AchievementDef> out;
    std::set<std::string> ids;
    for (size_t i = 0; i < arr.size(); ++i) {
        std::string p = Path("/achievements", i);
        AchievementDef a;
        a.index = r.Int(arr[i], p, "index", 0, kAchievementCount - 1);
        if (a.index != static_cast<int>(i))
            r.Fail(p + "/index", "expected " + std::to_string(i) + " (list order)");
        a.id = r.Str(arr[i], p, "id");
        // Upper-case letters are allowed here, so IsLowerIdentifier would not do.
        bool idChars = std::all_of(a.id.begin(), a.id.end(), [](char ch) {
            return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                   ch == '_';
        });
        // Catches an id that was cut short or pasted with a stray space; size() counts bytes,
        // which equals characters for the allowed set.
        if (a.id.size() != 18 || !idChars)
            r.Fail(p + "/id", "\"" + a.id + "\" is not an 18-character identifier of letters, digits and _");
        if (!ids.insert(a.id).second) r.Fail(p + "/id", "\"" + a.id + "\" appears twice");
        a.title = r.Texts(arr[i], p, "title");
        a.description = r.Texts(arr[i], p, "description");
        out.push_back(std::move(a));
    }
    return out;
}

std::vector<AchievementDef> GameContent::LoadAchievements(const std::filesystem::path& file) {
    // The path is passed along as text only so that errors can name the file.
    return ParseAchievements(file.string(), ReadContentFile(file));
}
