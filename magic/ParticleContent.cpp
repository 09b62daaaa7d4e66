/*
 * Turns the JSON text of the particle file into emitters and refuses the whole file at the first
 * thing wrong. Load reads the file and hands its text to Parse, which walks the object of emitters
 * and has ReadEmitter check and convert each one. Reader adds number pairs to the shared content
 * reader, and the checks pass along a path such as /emitters/spark/life, so an error can name its
 * place.
 */
#include "magic/ParticleContent.hpp"

#include "core/ContentFile.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

using nlohmann::json;

namespace {

// Sprites drawn in code rather than read from the icon folder.
constexpr std::array<std::string_view, 3> kBuiltIn{"ui/circle", "ui/white", "ui/rounded"};

// Every key ReadEmitter reads must be listed here, since a key outside the list is refused; a new
// field needs an entry as well as its reading line.
constexpr std::array<const char*, 15> kFields{"sprite", "rate",   "burst",     "duration",   "max",
                                              "life",   "speed",  "direction", "spread",     "gravity",
                                              "area",   "offset", "size",      "colorStart", "colorEnd"};

constexpr float kFar = 10000.0f; // canvas units; further than any screen reaches

class Reader : public ContentReader {
  public:
    using ContentReader::ContentReader;

    // A pair of numbers [a, b], each within lo..hi.
    std::array<float, 2> Pair(const json& obj, const std::string& path, const char* key, float lo,
                              float hi) const {
        // With key life in emitter spark, a bad second number is reported at
        // /emitters/spark/life/1.
        const std::string p = path + "/" + key;
        const json& v = Get(obj, path, key);
        if (!v.is_array() || v.size() != 2) Fail(p, "expected two numbers [a, b]");
        return {FloatAt(v[0], p + "/0", lo, hi), FloatAt(v[1], p + "/1", lo, hi)};
    }
    // The default stands in for a missing key only; a pair that is present but malformed or out of
    // range still fails.
    std::array<float, 2> PairOr(const json& obj, const std::string& path, const char* key, float lo, float hi,
                                std::array<float, 2> def) const {
        return Has(obj, key) ? Pair(obj, path, key, lo, hi) : def;
    }
};

eng::ParticleColor ToParticle(const ContentColor& c) {
    return {c.r, c.g, c.b, c.a};
}

eng::ParticleEmitter ReadEmitter(const Reader& r, const std::string& id, const json& e, const std::string& p,
                                 const std::optional<std::filesystem::path>& iconDir) {
    if (!e.is_object()) r.Fail(p, "expected an object");
    // Unknown keys are refused so that a misspelt optional field fails instead of silently taking
    // its default; note is let through and its value is not used.
    for (const auto& [key, value] : e.items()) {
        bool known = key == "note";
        for (const char* f : kFields)
            known = known || key == f;
        if (!known) r.Fail(p + "/" + key, "not a field of an emitter");
    }
    eng::ParticleEmitter m;
    m.name = id;
    m.sprite = r.Str(e, p, "sprite");
    bool builtIn = false;
    for (std::string_view b : kBuiltIn)
        builtIn = builtIn || m.sprite == b;
    // The name must pass IsIconName before it becomes part of a path. An icon called spark is then
    // looked up as spark.svg; without iconDir the lookup is left out.
    if (!builtIn) {
        if (!IsIconName(m.sprite))
            r.Fail(p + "/sprite",
                   "\"" + m.sprite + "\" is neither an icon name nor ui/circle, ui/white, ui/rounded");
        if (iconDir && !std::filesystem::exists(*iconDir / (m.sprite + ".svg")))
            r.Fail(p + "/sprite", "no icon \"" + m.sprite + "\" in " + iconDir->string());
    }
    m.rate = r.FloatOr(e, p, "rate", 0.0f, 0.0f, 5000.0f);
    m.burst = r.Has(e, "burst") ? r.Int(e, p, "burst", 0, 5000) : 0;
    m.duration = r.FloatOr(e, p, "duration", 0.0f, 0.0f, 600.0f);
    m.maxParticles = r.Has(e, "max") ? r.Int(e, p, "max", 1, 5000) : 500;
    // Either may be zero alone: rate 0 with burst 20 passes, both at zero do not.
    if (m.rate <= 0.0f && m.burst <= 0) r.Fail(p, "emits nothing: give a rate or a burst");
    const auto life = r.Pair(e, p, "life", 0.01f, 60.0f);
    // Equal ends pass, so [2, 2] gives a fixed life, while [3, 1] is refused.
    if (life[1] < life[0]) r.Fail(p + "/life", "the longest life is shorter than the shortest");
    m.lifeMin = life[0];
    m.lifeMax = life[1];
    const auto speed = r.PairOr(e, p, "speed", 0.0f, kFar, {0.0f, 0.0f});
    if (speed[1] < speed[0]) r.Fail(p + "/speed", "the top speed is below the lowest");
    m.speedMin = speed[0];
    m.speedMax = speed[1];
    m.direction = r.FloatOr(e, p, "direction", 90.0f, -360.0f, 360.0f);
    m.spread = r.FloatOr(e, p, "spread", 0.0f, 0.0f, 180.0f);
    const auto gravity = r.PairOr(e, p, "gravity", -kFar, kFar, {0.0f, 0.0f});
    m.gravity = {gravity[0], gravity[1]};
    const auto area = r.PairOr(e, p, "area", 0.0f, kFar, {0.0f, 0.0f});
    m.area = {area[0], area[1]};
    const auto offset = r.PairOr(e, p, "offset", -kFar, kFar, {0.0f, 0.0f});
    m.offset = {offset[0], offset[1]};
    const auto size = r.Pair(e, p, "size", 0.0f, 2000.0f);
    // One end may be zero, as in [12, 0] for particles that shrink away; only zero at both ends is
    // refused.
    if (size[0] <= 0.0f && size[1] <= 0.0f) r.Fail(p + "/size", "the particles would never show");
    m.sizeStart = size[0];
    m.sizeEnd = size[1];
    m.colorStart = ToParticle(r.Color(e, p, "colorStart"));
    m.colorEnd = ToParticle(r.Color(e, p, "colorEnd"));
    return m;
}

} // namespace

std::filesystem::path ParticleContent::DefaultFile() {
    return std::filesystem::path(TAPFORGE_ASSET_DIR) / "content" / "particles.json";
}

ParticleContent ParticleContent::Parse(const std::string& file, const std::string& text,
                                       const std::optional<std::filesystem::path>& iconDir) {
    Reader r(file);
    const json doc = r.Parse(text);
    if (!doc.is_object()) r.Fail("", "expected an object with \"emitters\"");
    const json& all = r.Get(doc, "", "emitters");
    if (!all.is_object() || all.empty()) r.Fail("/emitters", "expected an object of emitters by id");
    ParticleContent c;
    // The JSON library walks the keys in sorted order, so emitters follows the ids and not the
    // order in the text.
    for (const auto& [id, e] : all.items()) {
        const std::string p = "/emitters/" + id;
        if (!IsLowerIdentifier(id)) r.Fail(p, "\"" + id + "\" is not an id (a-z, 0-9, _)");
        c.emitters.push_back(ReadEmitter(r, id, e, p, iconDir));
    }
    return c;
}

ParticleContent ParticleContent::Load(const std::filesystem::path& file,
                                      const std::optional<std::filesystem::path>& iconDir) {
    return Parse(file.string(), ReadContentFile(file), iconDir);
}

// The pointer leads into emitters, so it ends with this object or with a change to that vector.
const eng::ParticleEmitter* ParticleContent::Find(const std::string& id) const {
    for (const eng::ParticleEmitter& e : emitters)
        if (e.name == id) return &e;
    return nullptr;
}
