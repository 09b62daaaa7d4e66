/*
 * Plays a component's sounds through the process-wide audio device. One main voice follows the
 * component: Update sends its volume, pitch and loop again when they differ from the values last
 * sent. One-shots are kept in a separate list and keep the settings they started with, though Stop
 * ends them along with the main voice.
 */
#include "platform/media/AudioSource.hpp"

#include "platform/engine/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

float AudioSource::EffectiveVolume(float scale) const {
    if (mute) return 0.0f;
    float v = volume * scale;
    // Must come before the clamp, which would pass NaN through. Otherwise 0.8 scaled by 1.5 gives
    // 1.2 and is clamped to 1.
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

bool AudioSource::CanPlay() const {
    return enabled() && gameObject()->activeInHierarchy() && !gameObject()->destroyPending();
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    IAudioDevice& dev = AudioDevice::Get();
    // The old voice stops before the checks below, so Play restarts a sounding clip, and silences
    // it even when nothing new can start.
    if (voice_) dev.Stop(voice_);
    voice_ = 0;
    if (clip.empty() || !CanPlay()) return;
    dev.LoadClip(clip);
    VoiceParams p{EffectiveVolume(), pitch, loop};
    voice_ = dev.Play(clip, p);
    // Remembers what the voice started with, so the next Update sends only real changes.
    sentVolume_ = p.volume;
    sentPitch_ = p.pitch;
    sentLoop_ = p.loop;
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (oneShotClip.empty() || !CanPlay()) return;
    IAudioDevice& dev = AudioDevice::Get();
    // Drops finished ids before adding another, which keeps the list from growing with each shot.
    std::erase_if(oneShots_, [&](VoiceId v) { return !dev.IsPlaying(v); });
    dev.LoadClip(oneShotClip);
    if (VoiceId v = dev.Play(oneShotClip, {EffectiveVolume(volumeScale), pitch, false}))
        oneShots_.push_back(v);
}

void AudioSource::Stop() {
    IAudioDevice& dev = AudioDevice::Get();
    if (voice_) dev.Stop(voice_);
    voice_ = 0;
    for (VoiceId v : oneShots_)
        dev.Stop(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const IAudioDevice& dev = AudioDevice::Get();
    if (voice_ && dev.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](VoiceId v) { return dev.IsPlaying(v); });
}

float AudioSource::time() const {
    return voice_ ? AudioDevice::Get().Position(voice_) : 0.0f;
}

void AudioSource::Update() {
    if (!voice_) return;
    IAudioDevice& dev = AudioDevice::Get();
    // Once the voice has ended its id is forgotten, so time() returns 0 until the next Play.
    if (!dev.IsPlaying(voice_)) {
        voice_ = 0;
        return;
    }
    const float v = EffectiveVolume();
    if (v != sentVolume_) dev.SetVolume(voice_, sentVolume_ = v);
    if (pitch != sentPitch_) dev.SetPitch(voice_, sentPitch_ = pitch);
    if (loop != sentLoop_) dev.SetLoop(voice_, sentLoop_ = loop);
}

} // namespace eng
