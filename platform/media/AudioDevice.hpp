#pragma once
// The sound output the AudioSource components play through. The window build installs a mixer device;
// headless runs keep the NullAudioDevice, which plays nothing but remembers what was asked, so tests can
// check that "Click" was played.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

using VoiceId = std::uint32_t; // 0 = no voice

struct VoiceParams {
    float volume = 1.0f; // 0..1, already multiplied by mute
    float pitch = 1.0f;  // playback rate; 1 = normal
    bool loop = false;
};

class IAudioDevice {
  public:
    virtual ~IAudioDevice() = default;

    // Makes a clip ready by name; false when the device has no such sound (playing it then stays silent).
    virtual bool LoadClip(const std::string& name) = 0;
    // Length of a clip in seconds at pitch 1; 0 when unknown.
    virtual float ClipLength(const std::string& name) const = 0;

    // Starts a voice; returns 0 when nothing could be started.
    virtual VoiceId Play(const std::string& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds played in the clip (wraps when looping).
    virtual float Position(VoiceId voice) const = 0;

    // Called once per frame by the run loop with real elapsed time.
    virtual void Update(double realDt) = 0;
};

// Process-wide device used by AudioSource. Defaults to a NullAudioDevice.
class AudioDevice {
  public:
    static IAudioDevice& Get();
    // Installs a device (nullptr restores a fresh NullAudioDevice). Voices of the old device are dropped.
    static void Set(std::unique_ptr<IAudioDevice> device);
};

// What a NullAudioDevice was asked to play.
struct PlayRecord {
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

class NullAudioDevice final : public IAudioDevice {
  public:
    bool LoadClip(const std::string& name) override;
    float ClipLength(const std::string& name) const override;
    VoiceId Play(const std::string& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsPlaying(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void Update(double realDt) override;

    // Clips have this length unless set per clip (seconds).
    void SetDefaultClipLength(float seconds) { defaultLength_ = seconds; }
    void SetClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }

    const std::vector<PlayRecord>& history() const { return history_; }
    int PlayCount(std::string_view clip) const;
    const PlayRecord* LastPlayed() const { return history_.empty() ? nullptr : &history_.back(); }
    void ClearHistory() { history_.clear(); }
    // Voices currently sounding, and the volume of one (for "the theme is silent" checks).
    int PlayingCount() const;
    float Volume(VoiceId voice) const;
    bool IsPlayingClip(std::string_view clip) const;

  private:
    struct Voice {
        std::string clip;
        VoiceParams params;
        float position = 0.0f;
        float length = 1.0f;
    };
    const Voice* Find(VoiceId v) const;
    Voice* Find(VoiceId v);

    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<std::string, float> lengths_;
    std::vector<PlayRecord> history_;
    float defaultLength_ = 1.0f;
    VoiceId next_ = 1;
};

} // namespace eng
