#pragma once
// The scene's audio manager (tag "AM"): a table of named sounds played by name. The sound named
// "Theme" follows the music volume, every other sound the effects volume.

#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/media/AudioSource.hpp"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// One row of the sound table.
struct Sound {
    Sound() = default;
    Sound(std::string name_, std::string clip_, float volume_ = 1.0f, float pitch_ = 1.0f, bool loop_ = false)
        : name(std::move(name_)), clip(std::move(clip_)), volume(volume_), pitch(pitch_), loop(loop_) {}

    std::string name;
    std::string clip;
    float volume = 1.0f; // base volume, 0..1
    float pitch = 1.0f;
    bool loop = false;
    eng::Ref<eng::AudioSource> source; // created with the manager
};

class AudioManager : public eng::Component {
  public:
    static constexpr float kDefaultVolume = 0.8f;
    static constexpr const char* kMusicRow = "Theme";

    std::vector<Sound> sounds;

    // Creates one sound player per row.
    void Awake() override;
    // Starts the theme and applies the volume settings.
    void Start() override;
    // While enabled, plays the sounds the game asks for (PlaySfx), when this is the scene's "AM".
    void OnEnable() override;
    void OnDisable() override;

    // Plays the first row of that name; an unknown name plays nothing.
    virtual void Play(const std::string& name);
    // The same, with the row's pitch first set to a random value in [pitch - 0.3, pitch + 0.4].
    virtual void PlayRandomPitch(const std::string& name);
    // Reapplies "Music" and "Sound" (default 0.8 each) to every row.
    void OnChanged();

    // The sound table (sounds.json): rows of name, file, volume, pitch, loop. Throws ContentError
    // naming the file and the field of a bad row.
    static std::vector<Sound> LoadSoundTable(const std::filesystem::path& file);
    static std::vector<Sound> ParseSoundTable(const std::string& file, const std::string& text);
    static std::vector<Sound> LoadDefaultSoundTable();

  private:
    Sound* Find(const std::string& name);

    eng::ScopedListener requests_;
};
