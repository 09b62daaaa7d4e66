#pragma once

#include "platform/media/AudioDevice.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace eng {

// Sound through SDL_mixer. Clips are files assets/sounds/NAME.{ogg,wav,mp3,flac}, decoded once into memory.
// Music clips ("Theme" by default) play on a channel of their own, one at a time, scaled by the music
// volume; every other clip takes a free effect channel (the oldest voice gives way when all are busy),
// scaled by the effects volume. The mixer has no pitch control, so a pitched voice plays a resampled copy
// of the clip (pitch rounded to 1/20, copies kept); pitch and loop changes of a voice that is already
// sounding apply from its next start, except that turning looping off lets the current pass finish.
class SdlAudioDevice final : public IAudioDevice {
  public:
    static std::string DefaultSoundDir();

    // nullptr when no sound device can be opened (one line on stderr); keep the NullAudioDevice then.
    static std::unique_ptr<SdlAudioDevice> Open(std::string soundDir = DefaultSoundDir(),
                                                int effectChannels = 15);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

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

    void SetMusicVolume(float v);
    void SetEffectsVolume(float v);
    float musicVolume() const noexcept { return musicVolume_; }
    float effectsVolume() const noexcept { return effectsVolume_; }
    void SetMusicClips(std::set<std::string> clips) { musicClips_ = std::move(clips); }

    // The mixer channel a voice sounds on, or -1 (for tests and diagnostics).
    int ChannelOf(VoiceId voice) const;
    static constexpr int kMusicChannel = 0;

  private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        float seconds = 0.0f;
        std::map<int, Mix_Chunk*> pitched; // pitch * 20 -> resampled copy
    };
    struct Voice {
        std::string clip;
        VoiceParams params;
        int channel = -1;
        float rate = 1.0f;    // pitch the sounding copy was made for
        double elapsed = 0.0; // real seconds since the start
        float length = 0.0f;
    };

    SdlAudioDevice(std::string soundDir, int freq, unsigned short format, int channels, int mixChannels);
    Clip* FindClip(const std::string& name);
    Mix_Chunk* ChunkFor(Clip& clip, float pitch);
    Mix_Chunk* Resample(const Mix_Chunk* src, double rate) const;
    void ApplyVolume(const Voice& v) const;
    const Voice* Live(VoiceId id) const;

    std::string dir_;
    int freq_;
    unsigned short format_;
    int outChannels_;
    int mixChannels_;
    std::unordered_map<std::string, Clip> clips_;
    std::set<std::string> missing_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelVoice_; // which voice each mixer channel plays
    std::set<std::string> musicClips_{"Theme"};
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    VoiceId next_ = 1;
};

} // namespace eng
