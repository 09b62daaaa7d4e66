/*
 * Turns a checked sound table into one audio source per row and plays rows by name. Awake must run
 * before Start, since playing and volume changes need the sources it creates. Outside code reaches
 * the manager through the sound request event while it is enabled, and OnChanged brings the stored
 * volume settings to the sources.
 */
#include "frontend/AudioManager.hpp"

#include "combat/Sfx.hpp"
#include "core/ContentFile.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/FrontendKeys.hpp"
#include "platform/engine/Find.hpp"
#include "platform/services/Random.hpp"

#include <nlohmann/json.hpp>

#include <set>

void AudioManager::Awake() {
    for (Sound& s : sounds) {
        eng::AudioSource* src = gameObject()->AddComponent<eng::AudioSource>();
        src->clip = s.clip;
        src->pitch = s.pitch;
        src->loop = s.loop;
        src->volume = s.volume;
        s.source = src;
    }
}

void AudioManager::OnEnable() {
    // The callback holds this, so the listener is kept in requests_ and dropped in OnDisable.
    requests_ = SoundRequested().Listen([this](const std::string& name, bool randomPitch) {
        // Only the scene's audio manager plays, as when the sound was looked up by its tag.
        if (eng::FindWithTag("AM") != gameObject()) return;
        randomPitch ? PlayRandomPitch(name) : Play(name);
    });
}

void AudioManager::OnDisable() {
    requests_.Reset();
}

void AudioManager::Start() {
    Play(kMusicRow);
    OnChanged();
}

// The pointer leads into the sounds vector and is good only until that vector changes.
Sound* AudioManager::Find(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::Play(const std::string& name) {
    Sound* s = Find(name);
    if (s && s->source) s->source->Play();
}

void AudioManager::PlayRandomPitch(const std::string& name) {
    Sound* s = Find(name);
    if (!s || !s->source) return;
    // Drawn around the row's own pitch, not the source's current one, so repeated plays do not
    // drift: a row at 1.0 gives 0.7 to 1.4.
    s->source->pitch = eng::Random::Default().Range(s->pitch - 0.3f, s->pitch + 0.4f);
    s->source->Play();
}

void AudioManager::OnChanged() {
    const InventorySaver& inv = InventorySaver::Store();
    const float music = inv.GetFloat(FrontendKeys::Music, kDefaultVolume);
    const float sound = inv.GetFloat(FrontendKeys::Sound, kDefaultVolume);
    // Computed from the row's base volume each time, so repeated calls do not compound: base 0.5
    // with a setting of 0.8 gives 0.4 however often this runs.
    for (Sound& s : sounds)
        if (s.source) s.source->volume = s.volume * (s.name == kMusicRow ? music : sound);
}

// Stops at the first bad field with a ContentError, so a caller gets a whole table or none. Paths
// in the messages look like "sounds[2].pitch", with rows counted from 0.
std::vector<Sound> AudioManager::ParseSoundTable(const std::string& file, const std::string& text) {
    using nlohmann::json;
    json root = ParseContentJson(file, text);
    if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_array())
        throw ContentError(file, "sounds", "expected an array of sounds");
    std::vector<Sound> out;
    std::set<std::string> names;
    const json& rows = root["sounds"];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string at = "sounds[" + std::to_string(i) + "]";
        const json& r = rows[i];
        if (!r.is_object()) throw ContentError(file, at, "expected an object");
        // The presence test has to come first: reading a missing key from a const json object is
        // undefined.
        auto field = [&](const char* name) -> const json& {
            if (!r.contains(name)) throw ContentError(file, at + "." + name, "missing");
            return r[name];
        };
        Sound s;
        if (!field("name").is_string() || field("name").get<std::string>().empty())
            throw ContentError(file, at + ".name", "expected a non-empty string");
        s.name = field("name").get<std::string>();
        // Find returns the first match, so a second row of the same name could not be played by
        // name.
        if (!names.insert(s.name).second) throw ContentError(file, at + ".name", "used twice: " + s.name);
        if (!field("file").is_string()) throw ContentError(file, at + ".file", "expected a string");
        // Folder and extension both go: "sfx/hit.wav" becomes "hit".
        s.clip = std::filesystem::path(field("file").get<std::string>())
                     .stem()
                     .string(); // the device finds NAME.wav
        if (!field("volume").is_number()) throw ContentError(file, at + ".volume", "expected a number");
        s.volume = field("volume").get<float>();
        if (!(s.volume >= 0.0f && s.volume <= 1.0f)) throw ContentError(file, at + ".volume", "must be 0..1");
        if (!field("pitch").is_number()) throw ContentError(file, at + ".pitch", "expected a number");
        s.pitch = field("pitch").get<float>();
        // The lower bound keeps the random pitch above zero, since PlayRandomPitch takes off up to
        // 0.3.
        if (!(s.pitch > 0.3f && s.pitch <= 3.0f))
            throw ContentError(file, at + ".pitch", "must be above 0.3, at most 3");
        if (!field("loop").is_boolean()) throw ContentError(file, at + ".loop", "expected true or false");
        s.loop = field("loop").get<bool>();
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<Sound> AudioManager::LoadSoundTable(const std::filesystem::path& file) {
    return ParseSoundTable(file.string(), ReadContentFile(file));
}

std::vector<Sound> AudioManager::LoadDefaultSoundTable() {
    return LoadSoundTable(std::filesystem::path(TAPFORGE_ASSET_DIR) / "sounds" / "sounds.json");
}
