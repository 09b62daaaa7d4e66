/*
 * Holds the process-wide audio device and implements the silent one that stands in when none is
 * installed. The silent device models playback as a map of voices: Play adds one, Update moves it
 * along and erases it once it reaches its length, and Stop erases it early. Being in the map is
 * what playing means, so calls with a finished or unknown id do nothing or return zero or false.
 */
#include "platform/media/AudioDevice.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A function-local static is built on first use, so the slot is ready even when called during
// static initialisation.
std::unique_ptr<IAudioDevice>& Slot() {
    static std::unique_ptr<IAudioDevice> device;
    return device;
}
} // namespace

IAudioDevice& AudioDevice::Get() {
    auto& d = Slot();
    if (!d) d = std::make_unique<NullAudioDevice>();
    return *d;
}

void AudioDevice::Set(std::unique_ptr<IAudioDevice> device) {
    // The assignment destroys the previous device, so a reference obtained from Get must not be
    // kept across this call.
    Slot() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

bool NullAudioDevice::LoadClip(const std::string& name) {
    return !name.empty();
}

float NullAudioDevice::ClipLength(const std::string& name) const {
    auto it = lengths_.find(name);
    return it == lengths_.end() ? defaultLength_ : it->second;
}

VoiceId NullAudioDevice::Play(const std::string& clip, const VoiceParams& params) {
    if (clip.empty()) return 0;
    // The record outlives the voice and stays until ClearHistory, so PlayCount also counts sounds
    // that have ended.
    history_.push_back({clip, params.volume, params.pitch, params.loop});
    VoiceId id = next_++;
    // When the counter wraps around it skips 0, which means no voice.
    if (next_ == 0) next_ = 1;
    // The length is fixed at the start; a later SetClipLength affects only voices started after
    // it.
    voices_[id] = Voice{clip, params, 0.0f, ClipLength(clip)};
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    voices_.erase(voice);
}

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId v) {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}
const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->params.volume = volume;
}
void NullAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->params.pitch = pitch;
}
void NullAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->params.loop = loop;
}
bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}
float NullAudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0f;
}

void NullAudioDevice::Update(double realDt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // A negative pitch would play backwards; the model only needs its speed.
        v.position += static_cast<float>(realDt) * std::fabs(v.params.pitch);
        if (v.position >= v.length) {
            // A looping voice keeps its overshoot: at length 1, position 0.75 plus a step of 0.5
            // gives 1.25 and wraps to 0.25. A zero length cannot be wrapped, since fmod by zero is
            // NaN, so such a voice ends even when looping.
            if (v.params.loop && v.length > 0.0f) {
                v.position = std::fmod(v.position, v.length);
            } else {
                // erase already returns the next voice, so the increment below has to be skipped.
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

int NullAudioDevice::PlayCount(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(history_.begin(), history_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

int NullAudioDevice::PlayingCount() const {
    return static_cast<int>(voices_.size());
}

float NullAudioDevice::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->params.volume : 0.0f;
}

bool NullAudioDevice::IsPlayingClip(std::string_view clip) const {
    for (const auto& [id, v] : voices_)
        if (v.clip == clip) return true;
    return false;
}

} // namespace eng
