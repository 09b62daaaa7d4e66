#pragma once
// A sound player on an object: one main clip (Play/Stop, optionally looping) plus fire-and-forget
// one-shots, all through AudioDevice::Get(). Changes to volume, pitch, loop and mute reach a playing
// sound on the next frame. Disabling or destroying the source silences it.

#include "platform/engine/Component.hpp"
#include "platform/media/AudioDevice.hpp"

#include <string>
#include <vector>

namespace eng {

class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1.0f; // 0..1 (clamped when sent to the device)
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void Stop(); // the main clip and the one-shots
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
    // The main clip or a one-shot is still sounding.
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  private:
    float EffectiveVolume(float scale = 1.0f) const;
    bool CanPlay() const;

    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
    float sentVolume_ = -1.0f;
    float sentPitch_ = 1.0f;
    bool sentLoop_ = false;
};

} // namespace eng
