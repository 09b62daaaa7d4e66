/*
 * Checks that named sounds reach the audio device through the manager's table of Sound rows, and
 * that the music and sound settings scale the rows' volumes. The fixture installs a
 * NullAudioDevice that records plays and creates the store; each test adds the manager and, where
 * needed, the sliders. A frame has to run before a test plays or reads anything, and results are
 * read from the device's history or from a row's source.
 */
#include "frontend/AudioManager.hpp"
#include "combat/Sfx.hpp"
#include "core/ContentFile.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/AnimPlaySound.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/SettingsSet.hpp"
#include "platform/engine/Find.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/media/AudioDevice.hpp"
#include "platform/services/Random.hpp"

#include <gtest/gtest.h>

namespace {

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        eng::AudioDevice::Set(std::make_unique<eng::NullAudioDevice>());
        eng::GameObject::Create("Store")->AddComponent<InventorySaver>();
    }
    // The device is global, so it is removed here to keep its play history out of the next test.
    ~AudioTest() override { eng::AudioDevice::Set(nullptr); }

    AudioManager* Manager() {
        eng::GameObject* o = eng::GameObject::Create("AM");
        o->tag = "AM";
        return o->AddComponentWith<AudioManager>([](AudioManager& a) {
            // Row 0 follows the music setting and row 1 the sound setting. The second Click row
            // has another clip, so a lookup that went past the first match would show as a play of
            // Other.
            a.sounds = {Sound{"Theme", "Theme", 0.5f, 1.0f, true}, Sound{"Click", "Click", 0.6f, 1.0f, false},
                        Sound{"Click", "Other", 1.0f, 1.0f, false}};
        });
    }
    SettingsSet* Settings() {
        music = eng::GameObject::Create("Music")->AddComponent<eng::Slider>();
        sound = eng::GameObject::Create("Sound")->AddComponent<eng::Slider>();
        return eng::GameObject::Create("Settings")->AddComponentWith<SettingsSet>([&](SettingsSet& s) {
            s.musicS = music;
            s.soundS = sound;
        });
    }
    // The cast holds because the constructor installed this type and no test replaces it.
    eng::NullAudioDevice& device() { return static_cast<eng::NullAudioDevice&>(eng::AudioDevice::Get()); }
    InventorySaver& inv() { return *InventorySaver::inv; }
    float Volume(AudioManager* am, std::size_t row) { return am->sounds[row].source->volume; }

    eng::HeadlessEngine he;
    eng::Slider* music = nullptr;
    eng::Slider* sound = nullptr;
};

// Sounds asked for anywhere in the game (PlaySfx) play through the scene's audio manager only.
TEST_F(AudioTest, GameSoundsPlayThroughTheScenesAudioManager) {
    AudioManager* am = Manager();
    eng::GameObject* other = eng::GameObject::Create("Spare");
    other->AddComponentWith<AudioManager>([](AudioManager& a) { a.sounds = {Sound{"Click", "Spare"}}; });
    he.Frame();
    PlaySfx("Click");
    EXPECT_EQ(device().PlayCount("Click"), 1);
    EXPECT_EQ(device().PlayCount("Spare"), 0) << "only the manager tagged AM plays";
    am->SetEnabled(false);
    PlaySfx("Click");
    EXPECT_EQ(device().PlayCount("Click"), 1) << "a disabled manager does not listen";
}

TEST_F(AudioTest, ThemeStartsAndFollowsMusicWhileEffectsFollowSound) {
    AudioManager* am = Manager();
    he.Frame();
    EXPECT_TRUE(device().IsPlayingClip("Theme"));
    // Row volume times setting: 0.5 * 0.8 = 0.4 for the theme and 0.6 * 0.8 = 0.48 for Click, so
    // both settings default to 0.8.
    EXPECT_FLOAT_EQ(Volume(am, 0), 0.5f * 0.8f); // defaults before anything is stored
    EXPECT_FLOAT_EQ(Volume(am, 1), 0.6f * 0.8f);

    Settings();
    he.Frame();
    music->SetValue(0.0f); // music slider at 0: silent theme, effects unchanged
    EXPECT_FLOAT_EQ(inv().GetFloat(FrontendKeys::Music, -1), 0.0f);
    EXPECT_FLOAT_EQ(Volume(am, 0), 0.0f);
    EXPECT_FLOAT_EQ(Volume(am, 1), 0.6f * 0.8f);
    sound->SetValue(0.5f);
    // The new setting replaces the default: 0.6 * 0.5 = 0.3, where scaling the previous volume
    // would give 0.24.
    EXPECT_FLOAT_EQ(Volume(am, 1), 0.3f);
    EXPECT_FLOAT_EQ(Volume(am, 0), 0.0f);
}

TEST_F(AudioTest, PlayByExactNameFirstRowOnly) {
    Manager();
    he.Frame();
    // The theme already started during the frame; without this the history size below would count
    // it too.
    device().ClearHistory();
    AudioManager* am = eng::FindObjectOfType<AudioManager>();
    am->Play("Click");
    am->Play("click");
    am->Play("Nope");
    ASSERT_EQ(device().history().size(), 1u);
    EXPECT_EQ(device().history()[0].clip, "Click");
}

TEST_F(AudioTest, RandomPitchStaysWithinItsRangeAndSticks) {
    eng::Random rng(7);
    eng::ScopedDefaultRandom scoped(rng);
    AudioManager* am = Manager();
    he.Frame();
    // The scoped default generator hands out these two values in order, so the two plays below get
    // exactly the ends of the pitch range.
    rng.ScriptFloats({0.7f, 1.4f});
    am->PlayRandomPitch("Click");
    EXPECT_FLOAT_EQ(am->sounds[1].source->pitch, 0.7f);
    am->PlayRandomPitch("Click");
    EXPECT_FLOAT_EQ(am->sounds[1].source->pitch, 1.4f);
    am->Play("Click");
    EXPECT_FLOAT_EQ(am->sounds[1].source->pitch, 1.4f) << "kept until the next random play";
    // With the scripted values used up, the seeded generator supplies the draws; the small
    // tolerance allows for float rounding at the ends.
    for (int i = 0; i < 200; ++i) {
        am->PlayRandomPitch("Click");
        const float p = am->sounds[1].source->pitch;
        ASSERT_GE(p, 0.7f - 1e-6f);
        ASSERT_LE(p, 1.4f + 1e-6f);
    }
}

TEST_F(AudioTest, AnimationsPlaySoundsByName) {
    Manager();
    AnimPlaySound* anim = eng::GameObject::Create("Anim")->AddComponent<AnimPlaySound>();
    he.Frame();
    device().ClearHistory();
    anim->PlaySoud("Click");
    EXPECT_EQ(device().PlayCount("Click"), 1);
}

} // namespace
