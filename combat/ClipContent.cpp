#include "combat/ClipContent.hpp"

#include "combat/BossPlantera.hpp"
#include "core/ContentFile.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

using nlohmann::json;

const AnimEvent* AnimClip::FindEvent(const std::string& function) const {
    for (const auto& e : events)
        if (e.function == function) return &e;
    return nullptr;
}

const AnimClip* ClipSet::Find(const std::string& clipName) const {
    for (const auto& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

namespace {

std::string Path(const std::string& base, std::size_t i) {
    return base + "/" + std::to_string(i);
}

// The four clips every enemy animator plays, with the trigger each one answers to.
struct RequiredClip {
    const char* name;
    const char* trigger;
    bool loop;
};
constexpr RequiredClip kRequiredClips[] = {
    {"idle", "", true}, {"atack", "atack", false}, {"damaged", "damaged", false}, {"die", "die", false}};

// An animator parameter: its name and whether it is a trigger or a bool.
struct AnimParam {
    const char* name;
    const char* type;
};

// A transition on one parameter ("if" a trigger or a set bool, "ifNot" a cleared bool).
json On(const char* from, const char* to, const char* param, const char* mode = "if") {
    return json{
        {"from", from}, {"to", to}, {"conditions", json::array({{{"param", param}, {"mode", mode}}})}};
}

// A transition taken when the clip of `from` has played to its end.
json AtEnd(const char* from, const char* to) {
    return json{{"from", from}, {"to", to}, {"exitTime", 1.0}};
}

// What every fighter's animator starts with: "die" is final from anywhere, `trigger` starts the attack
// `attack` from idle or a hit, and a hit plays (or restarts) the damaged clip.
json FightTransitions(const char* attack, const char* trigger) {
    return json::array({
        On("*", "die", "die"),
        On("idle", attack, trigger),
        On("damaged", attack, trigger),
        On("idle", "damaged", "damaged"),
        On("damaged", "damaged", "damaged"),
    });
}

// The animator of a clip set: a state for each clip (with its events), starting in `first`, the given
// parameters and transitions.
std::shared_ptr<const eng::AnimatorController> BuildController(const ContentReader& r,
                                                               const std::string& path, const ClipSet& set,
                                                               const std::vector<AnimParam>& params,
                                                               json transitions, const char* first = "idle") {
    json doc;
    doc["parameters"] = json::array();
    for (const AnimParam& p : params)
        doc["parameters"].push_back({{"name", p.name}, {"type", p.type}});
    doc["clips"] = json::array();
    doc["states"] = json::array();
    for (const auto& c : set.clips) {
        json events = json::array();
        for (const auto& e : c.events) {
            json ev = {{"time", e.time}, {"function", e.function}};
            if (!e.parameter.empty()) ev["string"] = e.parameter;
            events.push_back(ev);
        }
        doc["clips"].push_back(
            {{"name", c.name}, {"length", c.length}, {"loop", c.loop}, {"events", events}});
        doc["states"].push_back({{"name", c.name}, {"clip", c.name}});
    }
    doc["default"] = first;
    doc["transitions"] = std::move(transitions);
    try {
        return eng::AnimatorController::FromJson(doc.dump(), path);
    } catch (const eng::AnimatorDataError& e) {
        r.Fail(path, std::string("cannot become an animator: ") + e.what());
    }
}

// The enemy animator: any state but "die" goes to "die" on its trigger; idle and damaged start the
// strike; a hit restarts the damaged clip; strike and damaged return to idle at their end.
std::shared_ptr<const eng::AnimatorController> EnemyController(const ContentReader& r,
                                                               const std::string& path, const ClipSet& set) {
    const bool boom = set.Find("boom") != nullptr;
    std::vector<AnimParam> params{{"atack", "trigger"}, {"damaged", "trigger"}, {"die", "trigger"}};
    json transitions = FightTransitions("atack", "atack");
    transitions.push_back(AtEnd("atack", "idle"));
    transitions.push_back(AtEnd("damaged", "idle"));
    // A set with an "appear" clip plays it first, as the enemy steps in, and then idles.
    const bool appear = set.Find("appear") != nullptr;
    if (appear) transitions.push_back(AtEnd("appear", "idle"));
    // The fuse enemy's explosion: from idle or a hit, and final like "die".
    if (boom) {
        params.push_back({"boom", "trigger"});
        transitions.push_back(On("idle", "boom", "boom"));
        transitions.push_back(On("damaged", "boom", "boom"));
    }
    return BuildController(r, path, set, params, std::move(transitions), appear ? "appear" : "idle");
}

// The clips of one array, each with its events and pose keys.
std::vector<AnimClip> ParseClips(const ContentReader& r, const json& clipsJson, const std::string& sp) {
    std::vector<AnimClip> out;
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
        clip.length = r.Float(cj, cp, "length", 0.01f, 60.0f);
        clip.loop = r.BoolOr(cj, cp, "loop", false);
        if (r.Has(cj, "events")) {
            const json& ev = r.Array(cj, cp, "events");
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
            float last = -1;
            for (size_t k = 0; k < ks.size(); ++k) {
                std::string kp = Path(cp + "/keys", k);
                AnimKey key;
                key.time = r.Float(ks[k], kp, "time", 0.0f, clip.length);
                if (key.time <= last) r.Fail(kp + "/time", "keys must be in strictly rising time order");
                last = key.time;
                key.x = r.FloatOr(ks[k], kp, "x", 0, -2000, 2000);
                key.y = r.FloatOr(ks[k], kp, "y", 0, -2000, 2000);
                key.scale = r.FloatOr(ks[k], kp, "scale", 1, 0, 10);
                key.rotation = r.FloatOr(ks[k], kp, "rotation", 0, -720, 720);
                key.alpha = r.FloatOr(ks[k], kp, "alpha", 1, 0, 1);
                key.flash = r.FloatOr(ks[k], kp, "flash", 0, 0, 1);
                clip.keys.push_back(key);
            }
        }
        for (const AnimClip& other : out)
            if (other.name == clip.name) r.Fail(cp + "/name", "clip \"" + clip.name + "\" appears twice");
        out.push_back(std::move(clip));
    }
    return out;
}

} // namespace

std::vector<ClipSet> ClipContent::Parse(const std::string& file, const std::string& text) {
    ContentReader r(file);
    json root = r.Parse(text);
    const json& sets = r.Get(root, "", "sets");
    if (!sets.is_object() || sets.empty()) r.Fail("/sets", "expected an object of clip sets");
    std::vector<ClipSet> out;
    for (const auto& [setName, clipsJson] : sets.items()) {
        std::string sp = "/sets/" + setName;
        if (!IsLowerIdentifier(setName)) r.Fail(sp, "clip set names are lower-case identifiers");
        if (!clipsJson.is_array()) r.Fail(sp, "expected an array of clips");
        ClipSet set;
        set.name = setName;
        set.clips = ParseClips(r, clipsJson, sp);
        for (const auto& req : kRequiredClips) {
            const AnimClip* c = set.Find(req.name);
            if (!c) r.Fail(sp, std::string("has no \"") + req.name + "\" clip");
            size_t idx = static_cast<size_t>(c - set.clips.data());
            std::string cp = Path(sp, idx);
            if (c->trigger != req.trigger)
                r.Fail(cp + "/trigger",
                       std::string("the \"") + req.name + "\" clip plays on trigger \"" + req.trigger + "\"");
            if (c->loop != req.loop)
                r.Fail(cp + "/loop",
                       std::string("the \"") + req.name + "\" clip must " + (req.loop ? "loop" : "not loop"));
        }
        if (const AnimClip* boom = set.Find("boom"); boom && (boom->trigger != "boom" || boom->loop))
            r.Fail(Path(sp, static_cast<size_t>(boom - set.clips.data())),
                   "the \"boom\" clip plays once on trigger \"boom\"");
        if (const AnimClip* appear = set.Find("appear"); appear && (!appear->trigger.empty() || appear->loop))
            r.Fail(Path(sp, static_cast<size_t>(appear - set.clips.data())),
                   "the \"appear\" clip plays once, when the enemy is created, on no trigger");
        // A clip that holds the enemy's strikes must let them go again before it ends, or the enemy would
        // never strike after it.
        for (std::size_t i = 0; i < set.clips.size(); ++i) {
            bool held = false;
            for (const AnimEvent& e : set.clips[i].events) {
                if (e.function == "EnemyDoNotAttack") held = true;
                if (e.function == "EnemyDoAttack") held = false;
            }
            if (held && set.clips[i].name != "die")
                r.Fail(Path(sp, i) + "/events",
                       "an \"EnemyDoNotAttack\" event needs an \"EnemyDoAttack\" after it in the same clip");
        }
        const AnimClip* atack = set.Find("atack");
        int hits = static_cast<int>(std::count_if(atack->events.begin(), atack->events.end(),
                                                  [](const AnimEvent& e) { return e.function == "hit"; }));
        if (hits != 1)
            r.Fail(sp, "the \"atack\" clip needs exactly one \"hit\" event (the moment the strike lands)");
        const AnimClip* die = set.Find("die");
        if (die->length > ClipContent::kDieClipMax + 1e-6f)
            r.Fail(Path(sp, static_cast<size_t>(die - set.clips.data())) + "/length",
                   "a \"die\" clip longer than 0.2 s is cut off when the enemy is removed");
        set.controller = EnemyController(r, sp, set);
        out.push_back(std::move(set));
    }
    return out;
}

namespace {

// The boss's clips: what each plays on, and whether it loops.
constexpr RequiredClip kBossClips[] = {{"idle", "", true},          {"damaged", "damaged", false},
                                       {"spores", "atack1", false}, {"asleep", "", true},
                                       {"wake", "", false},         {"die", "die", false}};

// The boss animator: "atack1" starts the spores from idle or a hit, the spores end asleep, clearing
// "sleep" wakes it, and waking ends open to hits again; "die" is final from anywhere.
std::shared_ptr<const eng::AnimatorController> BossController(const ContentReader& r, const std::string& path,
                                                              const ClipSet& set) {
    json transitions = FightTransitions("spores", "atack1");
    for (json t : {AtEnd("damaged", "idle"), AtEnd("spores", "asleep"),
                   On("asleep", "wake", "sleep", "ifNot"), AtEnd("wake", "idle")})
        transitions.push_back(std::move(t));
    return BuildController(
        r, path, set, {{"atack1", "trigger"}, {"damaged", "trigger"}, {"die", "trigger"}, {"sleep", "bool"}},
        std::move(transitions));
}

} // namespace

std::optional<ClipSet> ClipContent::ParseBoss(const std::string& file, const std::string& text) {
    ContentReader r(file);
    json root = r.Parse(text);
    if (!r.Has(root, "boss")) return std::nullopt;
    const std::string sp = "/boss";
    const json& clipsJson = r.Array(root, "", "boss");
    ClipSet set;
    set.name = "boss";
    set.clips = ParseClips(r, clipsJson, sp);
    auto at = [&](const AnimClip* c) { return Path(sp, static_cast<size_t>(c - set.clips.data())); };
    for (const auto& req : kBossClips) {
        const AnimClip* c = set.Find(req.name);
        if (!c) r.Fail(sp, std::string("has no \"") + req.name + "\" clip");
        if (c->trigger != req.trigger)
            r.Fail(at(c) + "/trigger", std::string("the \"") + req.name + "\" clip plays on " +
                                           (*req.trigger ? "trigger \"" + std::string(req.trigger) + "\""
                                                         : std::string("no trigger")));
        if (c->loop != req.loop)
            r.Fail(at(c) + "/loop",
                   std::string("the \"") + req.name + "\" clip must " + (req.loop ? "loop" : "not loop"));
    }
    // The fight's own clock moves on after the spores and after waking: the clips must be over by then,
    // with their attacks and the heal inside them.
    const AnimClip* spores = set.Find("spores");
    if (!spores->FindEvent("InstPartAtack1"))
        r.Fail(at(spores), "the \"spores\" clip needs an \"InstPartAtack1\" event (the spores fly)");
    if (spores->length > BossPlantera::kSporeSeconds + 1e-6f)
        r.Fail(at(spores) + "/length", "the \"spores\" clip is longer than the spore phase");
    const AnimClip* wake = set.Find("wake");
    if (!wake->FindEvent("IncreaseHp"))
        r.Fail(at(wake), "the \"wake\" clip needs an \"IncreaseHp\" event (the heal)");
    if (wake->length > BossPlantera::kWakeSeconds + 1e-6f)
        r.Fail(at(wake) + "/length", "the \"wake\" clip is longer than the waking phase");
    const bool strikes = std::any_of(set.clips.begin(), set.clips.end(), [](const AnimClip& c) {
        return c.FindEvent("InstPartAtack2") != nullptr;
    });
    if (!strikes) r.Fail(sp, "no clip has an \"InstPartAtack2\" event (the single strike)");
    set.controller = BossController(r, sp, set);
    return set;
}
