/*
 * Builds an animation controller from JSON text and refuses bad data by throwing AnimatorDataError
 * that names the source and the field. The sections are read in a fixed order, parameters, clips,
 * states, default state and then transitions, because later ones refer to earlier ones by name and
 * are checked against what is already loaded. State and clip names become vector indexes on the
 * way, so the order of those vectors must not change afterwards. The first error ends the load,
 * and the half-built controller is dropped with it.
 */
#include "platform/media/AnimatorController.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

using nlohmann::json;

// Carries the source name into every error. It holds only a reference, so it must not outlive the
// string given to FromJson. Because Fail never returns, code after a failed check can rely on the
// value being good.
struct Ctx {
    const std::string& source;
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw AnimatorDataError(source + ": " + field + ": " + what);
    }
};

// Returns a pointer into the parsed document, valid while that document lives unchanged. Null
// means the key is absent; a key written with a JSON null is present and goes on to fail the
// caller's type check.
const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// `required` asks only that the key be present, so an empty string passes. `def` is used only for
// an absent key, never to replace a value of the wrong type.
std::string GetString(const Ctx& c, const json& obj, const char* key, const std::string& at, bool required,
                      const std::string& def = {}) {
    const json* v = Member(obj, key);
    if (!v) {
        if (required) c.Fail(at + "." + key, "missing");
        return def;
    }
    if (!v->is_string()) c.Fail(at + "." + key, "expected a string");
    return v->get<std::string>();
}

float GetNumber(const Ctx& c, const json& obj, const char* key, const std::string& at, bool required,
                float def = 0.0f) {
    const json* v = Member(obj, key);
    if (!v) {
        if (required) c.Fail(at + "." + key, "missing");
        return def;
    }
    // Booleans count as 1 and 0 so that a bool parameter can write its default as true or false
    // while all defaults share one float field.
    if (v->is_boolean()) return v->get<bool>() ? 1.0f : 0.0f;
    if (!v->is_number()) c.Fail(at + "." + key, "expected a number");
    return v->get<float>();
}

bool GetBool(const Ctx& c, const json& obj, const char* key, const std::string& at, bool def) {
    const json* v = Member(obj, key);
    if (!v) return def;
    if (!v->is_boolean()) c.Fail(at + "." + key, "expected true or false");
    return v->get<bool>();
}

// Returns a reference, so an absent key needs an array that outlives the call; the static empty
// one serves, and callers simply loop zero times. `at` must bring its own trailing dot, unlike in
// the other getters, because top-level arrays have no prefix: "clips[0]." gives "clips[0].events".
const json& GetArray(const Ctx& c, const json& obj, const char* key, const std::string& at) {
    static const json empty = json::array();
    const json* v = Member(obj, key);
    if (!v) return empty;
    if (!v->is_array()) c.Fail(at + key, "expected an array");
    return *v;
}

std::string Index(const char* name, std::size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}

} // namespace

// Linear scan with an exact, case-sensitive match. It also runs during loading, when it sees only
// the states added so far.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                       const std::string& sourceName) {
    Ctx c{sourceName};
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The parser reports a byte offset; turn it into a line for the author.
        std::size_t upto = std::min<std::size_t>(e.byte, text.size());
        long line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upto), '\n');
        throw AnimatorDataError(sourceName + ":" + std::to_string(line) + ": not valid JSON (" + e.what() +
                                ")");
    }
    // An array or a bare number is valid JSON too, but the lookups below need keys.
    if (!doc.is_object()) c.Fail("(top)", "expected an object");

    // Stays mutable only while it is filled; the return converts it to a pointer to const.
    auto ac = std::make_shared<AnimatorController>();

    const json& params = GetArray(c, doc, "parameters", "");
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::string at = Index("parameters", i);
        if (!params[i].is_object()) c.Fail(at, "expected an object");
        AnimatorParameter p;
        p.name = GetString(c, params[i], "name", at, true);
        std::string type = GetString(c, params[i], "type", at, false, "bool");
        if (type == "bool")
            p.type = AnimatorParameterType::Bool;
        else if (type == "trigger")
            p.type = AnimatorParameterType::Trigger;
        else if (type == "int")
            p.type = AnimatorParameterType::Int;
        else if (type == "float")
            p.type = AnimatorParameterType::Float;
        else
            c.Fail(at + ".type", "unknown type \"" + type + "\" (bool, trigger, int, float)");
        p.defaultValue = GetNumber(c, params[i], "default", at, false, 0.0f);
        // Must come before the push_back, or the parameter would find itself and every name would
        // look like a duplicate. The clip and state checks below depend on the same order.
        if (ac->FindParameter(p.name) >= 0) c.Fail(at + ".name", "duplicate parameter \"" + p.name + "\"");
        ac->parameters.push_back(std::move(p));
    }

    const json& clips = GetArray(c, doc, "clips", "");
    for (std::size_t i = 0; i < clips.size(); ++i) {
        std::string at = Index("clips", i);
        if (!clips[i].is_object()) c.Fail(at, "expected an object");
        AnimationClip clip;
        clip.name = GetString(c, clips[i], "name", at, true);
        clip.length = GetNumber(c, clips[i], "length", at, true);
        // Normalized time divides by this length, so zero cannot be let in. The test runs on the
        // converted float: 1e-50 is too small for one, becomes 0 and is refused as well.
        if (!(clip.length > 0.0f)) c.Fail(at + ".length", "must be above 0");
        clip.loop = GetBool(c, clips[i], "loop", at, false);
        const json& evs = GetArray(c, clips[i], "events", at + ".");
        for (std::size_t k = 0; k < evs.size(); ++k) {
            std::string eat = at + "." + Index("events", k);
            if (!evs[k].is_object()) c.Fail(eat, "expected an object");
            AnimationEvent ev;
            ev.time = GetNumber(c, evs[k], "time", eat, true);
            // Both ends are allowed, so a clip of length 0.5 accepts events at 0 and at 0.5 but
            // not at 0.6. The length has to be read before the events for this to work.
            if (ev.time < 0.0f || ev.time > clip.length) c.Fail(eat + ".time", "outside the clip's length");
            ev.functionName = GetString(c, evs[k], "function", eat, true);
            ev.stringParameter = GetString(c, evs[k], "string", eat, false);
            ev.floatParameter = GetNumber(c, evs[k], "float", eat, false);
            // Read through a float and truncated toward zero, so 2.7 becomes 2.
            ev.intParameter = static_cast<int>(GetNumber(c, evs[k], "int", eat, false));
            clip.events.push_back(std::move(ev));
        }
        // Events may be authored in any order, but AnimationClip keeps them sorted by time. The
        // stable sort lets events with equal times keep their authored order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        if (ac->FindClip(clip.name) >= 0) c.Fail(at + ".name", "duplicate clip \"" + clip.name + "\"");
        ac->clips.push_back(std::move(clip));
    }

    const json& states = GetArray(c, doc, "states", "");
    // The default state below falls back to states[0], which has to exist.
    if (states.empty()) c.Fail("states", "at least one state is needed");
    for (std::size_t i = 0; i < states.size(); ++i) {
        std::string at = Index("states", i);
        if (!states[i].is_object()) c.Fail(at, "expected an object");
        AnimatorState st;
        st.name = GetString(c, states[i], "name", at, true);
        std::string clip = GetString(c, states[i], "clip", at, false);
        // An omitted or empty clip name leaves the index at -1, the empty state. A name that is
        // given must match a loaded clip.
        if (!clip.empty()) {
            st.clip = ac->FindClip(clip);
            if (st.clip < 0) c.Fail(at + ".clip", "no clip named \"" + clip + "\"");
        }
        st.speed = GetNumber(c, states[i], "speed", at, false, 1.0f);
        if (ac->FindState(st.name) >= 0) c.Fail(at + ".name", "duplicate state \"" + st.name + "\"");
        ac->states.push_back(std::move(st));
    }
    // The fallback is the first state in the authored order, so reordering states in a file
    // without "default" changes where its animators start.
    std::string def = GetString(c, doc, "default", "", false, ac->states[0].name);
    ac->defaultState = ac->FindState(def);
    if (ac->defaultState < 0) c.Fail("default", "no state named \"" + def + "\"");

    const json& trans = GetArray(c, doc, "transitions", "");
    for (std::size_t i = 0; i < trans.size(); ++i) {
        std::string at = Index("transitions", i);
        if (!trans[i].is_object()) c.Fail(at, "expected an object");
        AnimatorTransition t;
        std::string from = GetString(c, trans[i], "from", at, false, "*");
        // "*" leaves `from` at -1, which stands for any state.
        if (from != "*") {
            t.from = ac->FindState(from);
            if (t.from < 0) c.Fail(at + ".from", "no state named \"" + from + "\"");
        }
        std::string to = GetString(c, trans[i], "to", at, true);
        // All states are loaded by now, so a transition can point to one listed before or after
        // its source.
        t.to = ac->FindState(to);
        if (t.to < 0) c.Fail(at + ".to", "no state named \"" + to + "\"");
        // The presence of the key turns the wait on, not its value, so an exitTime of 0 still
        // differs from none. Values above 1 are accepted, since normalized time keeps growing past
        // the end of a finished clip.
        if (Member(trans[i], "exitTime")) {
            t.hasExitTime = true;
            t.exitTime = GetNumber(c, trans[i], "exitTime", at, true);
            if (t.exitTime < 0.0f) c.Fail(at + ".exitTime", "must not be negative");
        }
        t.canTransitionToSelf = GetBool(c, trans[i], "toSelf", at, false);
        const json& conds = GetArray(c, trans[i], "conditions", at + ".");
        for (std::size_t k = 0; k < conds.size(); ++k) {
            std::string cat = at + "." + Index("conditions", k);
            if (!conds[k].is_object()) c.Fail(cat, "expected an object");
            AnimatorCondition cond;
            cond.parameter = GetString(c, conds[k], "param", cat, true);
            // The condition keeps the parameter's name, not this index. The lookup proves that the
            // name exists and gives the type that decides which modes fit.
            int pi = ac->FindParameter(cond.parameter);
            if (pi < 0) c.Fail(cat + ".param", "no parameter named \"" + cond.parameter + "\"");
            AnimatorParameterType pt = ac->parameters[static_cast<std::size_t>(pi)].type;
            bool flag = pt == AnimatorParameterType::Bool || pt == AnimatorParameterType::Trigger;
            // The default mode follows the type: {"param": "die"} on a trigger means "if", while
            // the same form on an int means "greater", with a threshold of 0 when "value" is left
            // out.
            std::string mode = GetString(c, conds[k], "mode", cat, false, flag ? "if" : "greater");
            if (mode == "if")
                cond.mode = ConditionMode::If;
            else if (mode == "ifNot")
                cond.mode = ConditionMode::IfNot;
            else if (mode == "greater")
                cond.mode = ConditionMode::Greater;
            else if (mode == "less")
                cond.mode = ConditionMode::Less;
            else if (mode == "equals")
                cond.mode = ConditionMode::Equals;
            else if (mode == "notEqual")
                cond.mode = ConditionMode::NotEqual;
            else
                c.Fail(cat + ".mode", "unknown mode \"" + mode + "\"");
            bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
            // Flags take only "if" and "ifNot", numbers only the four comparisons. Thus "greater"
            // on a bool fails here, and so does "if" on a float.
            if (flag != flagMode)
                c.Fail(cat + ".mode", "\"" + mode + "\" does not fit a parameter of this type");
            if (pt == AnimatorParameterType::Trigger && cond.mode != ConditionMode::If)
                c.Fail(cat + ".mode", "a trigger can only be tested with \"if\"");
            cond.threshold = GetNumber(c, conds[k], "value", cat, false);
            t.conditions.push_back(std::move(cond));
        }
        // An empty conditions array counts the same as an omitted one, so it passes only together
        // with an exitTime.
        if (t.conditions.empty() && !t.hasExitTime)
            c.Fail(at, "needs conditions or an exitTime (it would fire every frame)");
        ac->transitions.push_back(std::move(t));
    }
    return ac;
}

// Reads the whole file in binary, so the parser's byte offsets match the file, and uses the path
// as the source name in errors. An empty file opens normally and is then rejected by the parser as
// invalid JSON.
std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AnimatorDataError(path + ": cannot open the file");
    std::ostringstream ss;
    ss << in.rdbuf();
    return FromJson(ss.str(), path);
}

} // namespace eng
