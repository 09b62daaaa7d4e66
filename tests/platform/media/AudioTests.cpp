/*
 * Checks how AudioSource drives a sound device, using NullAudioDevice, which records plays instead
 * of making sound. The fixture gives the device to AudioDevice and keeps a raw pointer for
 * inspection. Each simulated frame runs the engine first, so that changed source fields reach the
 * voice, and then moves the device's time on so that voices can end or loop.
 */
#include "platform/engine/EngineAll.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/media/AudioSource.hpp"

#include <gtest/gtest.h>

using namespace eng;

class Audio : public ::testing::Test {
  protected:
    Audio() {
        auto d = std::make_unique<NullAudioDevice>();
        // Taken before the move below, which leaves d empty.
        device = d.get();
        AudioDevice::Set(std::move(d));
        device->SetClipLength("Theme", 10.0f);
        device->SetClipLength("Click", 0.2f);
    }
    // This body runs before the members are destroyed, so the device is unset while world still
    // exists.
    ~Audio() override { AudioDevice::Set(nullptr); }
    // One frame for the engine and the sound device, as the run loop does.
    void Frame(double dt = 1.0 / 60.0) {
        world.Frame(dt);
        device->Update(dt);
    }

    HeadlessEngine world;
    NullAudioDevice* device = nullptr;
};

TEST_F(Audio, TheNullDeviceRecordsWhatPlaysAndForHowLong) {
    auto* sfx = GameObject::Create("Sfx")->AddComponent<AudioSource>();
    sfx->clip = "Click";
    sfx->volume = 0.5f;
    sfx->pitch = 1.2f;
    sfx->Play();
    sfx->PlayOneShot("Buy", 2.0f); // volume scale clamps to full
    ASSERT_NE(device->LastPlayed(), nullptr);
    EXPECT_EQ(device->PlayCount("Click"), 1);
    EXPECT_EQ(device->history()[0].pitch, 1.2f);
    EXPECT_EQ(device->history()[0].volume, 0.5f);
    EXPECT_EQ(device->LastPlayed()->clip, "Buy");
    EXPECT_EQ(device->LastPlayed()->volume, 1.0f);
    EXPECT_TRUE(sfx->isPlaying());

    for (int i = 0; i < 60; ++i)
        Frame(); // 1 s: "Click" (0.2 s at pitch 1.2) and "Buy" (1 s default) ended
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_EQ(device->PlayingCount(), 0);
}

TEST_F(Audio, LoopVolumeAndMuteReachAPlayingSoundAndDisablingStopsIt) {
    GameObject* go = GameObject::Create("Music");
    auto* music = go->AddComponent<AudioSource>();
    music->clip = "Theme";
    music->loop = true;
    music->Play();
    for (int i = 0; i < 12 * 60; ++i)
        Frame(); // past its 10 s length: loops on
    EXPECT_TRUE(music->isPlaying());
    // 720 frames of 1/60 s make 12 s; less one pass of the 10 s clip, the position is 2 s.
    EXPECT_NEAR(music->time(), 2.0f, 0.05f);

    music->volume = 0.3f;
    Frame();
    // Only the music has been played here, so the first playing id is its voice; 0 means none was
    // found.
    const VoiceId voice = [&] {
        for (VoiceId v = 1; v < 10; ++v)
            if (device->IsPlaying(v)) return v;
        return VoiceId{0};
    }();
    EXPECT_FLOAT_EQ(device->Volume(voice), 0.3f);
    music->mute = true;
    Frame();
    EXPECT_FLOAT_EQ(device->Volume(voice), 0.0f);

    go->SetActive(false);
    EXPECT_FALSE(device->IsPlayingClip("Theme"));
    music->Play(); // an inactive source stays silent
    // Still the one Play from the start: looping round did not count as another.
    EXPECT_EQ(device->PlayCount("Theme"), 1);
}
