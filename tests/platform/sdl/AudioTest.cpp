/*
 * Tests SdlAudioDevice with short WAV files written to a temporary folder, and checks what is
 * reported when no sound device opens. The fixture writes the clips before opening the device on
 * that folder. Tests then follow voices through the ids Play returns, and call Update to move
 * playback positions on without waiting in real time.
 */
#include "platform/sdl/SdlAudioDevice.hpp"

#include "SdlTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace eng;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave.
void WriteWav(const std::filesystem::path& path, double seconds, int rate = 22050) {
    // Half a second at 22050 Hz is 11025 frames, and at two bytes each 22050 bytes of data.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes in the machine's own order, which suits WAV only on a little-endian
    // machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is PCM; the next 1 is the channel count.
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // The sign flips every 50 frames, so a cycle is 100 frames, about 220 Hz at the default rate.
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

class Audio : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { UseDummySdlDrivers(); }
    void SetUp() override {
        // One folder per test process: CTest runs these tests side by side.
        dir = std::filesystem::temp_directory_path() / ("tapforge-sdl-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        WriteWav(dir / "Click.wav", 0.5);
        WriteWav(dir / "Theme.wav", 2.0);
        device = SdlAudioDevice::Open(dir.string(), 3);
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        // Closed before its clip folder is deleted.
        device.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<SdlAudioDevice> device;
};

} // namespace

TEST_F(Audio, PlaysClipsByNameAndRefusesUnknownOnes) {
    ASSERT_TRUE(device->LoadClip("Click"));
    EXPECT_NEAR(device->ClipLength("Click"), 0.5f, 0.01f);
    EXPECT_FALSE(device->LoadClip("Nothing"));
    EXPECT_FALSE(device->LoadClip("../Click"));
    EXPECT_EQ(device->Play("Nothing", {}), 0u);

    const VoiceId click = device->Play("Click", {});
    ASSERT_NE(click, 0u);
    EXPECT_TRUE(device->IsPlaying(click));
    EXPECT_NE(device->ChannelOf(click), SdlAudioDevice::kMusicChannel);
    device->Stop(click);
    EXPECT_FALSE(device->IsPlaying(click));
}

TEST_F(Audio, ThemeTakesTheMusicChannelAndEffectsShareTheRest) {
    const VoiceId theme = device->Play("Theme", {1.0f, 1.0f, true});
    EXPECT_EQ(device->ChannelOf(theme), SdlAudioDevice::kMusicChannel);
    // Three effect channels: a fourth effect replaces the oldest, never the music.
    VoiceId fx[4];
    for (VoiceId& v : fx)
        v = device->Play("Click", {});
    // The three effect channels were full, so the fourth Play took over the one fx[0] was using.
    EXPECT_FALSE(device->IsPlaying(fx[0]));
    EXPECT_TRUE(device->IsPlaying(fx[3]));
    EXPECT_TRUE(device->IsPlaying(theme));
    // A looping voice wraps its position.
    device->Update(2.5);
    EXPECT_NEAR(device->Position(theme), 0.5f, 0.01f);
}

TEST_F(Audio, PitchPlaysAResampledCopy) {
    const VoiceId fast = device->Play("Theme", {1.0f, 2.0f, false});
    ASSERT_NE(fast, 0u);
    device->Update(0.25);
    // Twice as fast: a quarter second of real time covers half a second of the clip.
    EXPECT_NEAR(device->Position(fast), 0.5f, 0.01f);
}

// Without a sound card the game says once that it plays silently, and ALSA's own lines stay away.
TEST(AudioWithoutDevice, OneLineOfOursAndNoneOfAlsa) {
    const auto log = std::filesystem::temp_directory_path() / ("tapforge-alsa-" + std::to_string(::getpid()));
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Empties what is already buffered to the real stderr, so it cannot end up in the log and be
    // counted.
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* sink = std::fopen(log.string().c_str(), "w");
    ASSERT_NE(sink, nullptr);
    // Redirects the descriptor itself, so lines a C library writes to stderr are caught too.
    dup2(fileno(sink), 2);
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(".");
    std::fflush(stderr);
    // Restored before any check below, so that test failures are printed to the real stderr.
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);
    // Back to the dummy driver for tests that run later in this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::filesystem::remove(log);
    if (device) GTEST_SKIP() << "this machine has a sound card";
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0].rfind("no sound device, playing silently", 0), 0u) << lines[0];
}
