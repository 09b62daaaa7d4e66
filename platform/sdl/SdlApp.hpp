#pragma once

#include "platform/sdl/FramePacer.hpp"
#include "platform/sdl/SdlAudioDevice.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Engine;

struct SdlAppOptions {
    SdlWindowOptions window;
    bool audio = true;
    std::string soundDir = SdlAudioDevice::DefaultSoundDir();
    std::string iconDir = SdlSpriteCache::DefaultIconDir();
    double maxFps = 60.0;        // frame pacing when the display gives no vsync (0 = unpaced, any window)
    double backgroundFps = 10.0; // hidden, minimised or unfocused
    bool frameStats = false;     // a line on stderr every 5 s: frames run and drawn, foreground or not
};

// The play mode: a window, its renderer and the sound device around an Engine. Each frame pumps input
// into the EventSystem, steps the engine with the real time since the last frame, builds the UI's draw
// list and, when it differs from what the window shows, draws and presents it; a screen at rest costs
// no drawing. Frames follow the FramePacer: the display's rate (vsync) or 60 a second, 10 in the
// background; the game's clock always advances by the real time that passed. Minimising pauses the
// game, focus changes are passed on, closing sends the quit notification.
class SdlApp {
  public:
    // nullptr when no window can be opened (one line on stderr). A missing sound device is not an error:
    // the game goes on silently with the NullAudioDevice.
    static std::unique_ptr<SdlApp> Open(Engine& engine, const SdlAppOptions& options = {});
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Runs frames until the window is closed or Quit() is called.
    void Run();
    // One frame; false once the app should stop.
    bool Frame();
    void Quit() { quit_ = true; }

    // Escape / Android back. Unset: nothing happens.
    std::function<void()> onBack;
    // F12 saves the next drawn frame as a dated picture in this folder (made when needed; empty: the
    // current folder), then reports where it went, or why it could not be written.
    std::filesystem::path screenshotFolder;
    std::function<void(bool saved, const std::filesystem::path& path, const std::string& error)> onScreenshot;

    SdlWindow& window() { return *window_; }
    SdlRenderer& renderer() { return *renderer_; }
    // nullptr when playing silently.
    SdlAudioDevice* audio() { return audio_; }
    // The picture the window shows now.
    const DrawList& lastFrame() const { return shown_; }
    // Frames drawn and presented since the window opened (frames at rest are not).
    long long framesDrawn() const noexcept { return drawn_; }
    const FramePacer& pacer() const noexcept { return pacer_; }

  private:
    SdlApp(Engine& engine, std::unique_ptr<SdlWindow> window, const SdlAppOptions& options);
    void SaveScreenshot();
    void FrameStats(Uint64 now);

    Engine& engine_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlAudioDevice* audio_ = nullptr; // owned by AudioDevice while installed
    DrawList list_;
    DrawList shown_;
    int shownW_ = 0;
    int shownH_ = 0;
    FramePacer pacer_;
    bool paced_;
    Uint64 last_ = 0;
    long long drawn_ = 0;
    bool frameStats_;
    Uint64 statsSince_ = 0;
    long long statsFrames_ = 0;
    long long statsDrawn_ = 0;
    bool quit_ = false;
    bool shotPending_ = false;
};

// Screenshot mode: draws the current engine's UI off-screen at width x height and writes a PNG; the
// engine's canvas takes that picture's shape (set it before the scene is built and run, too, so the scene
// starts out on the canvas it is drawn on). False (and *error set) when it cannot.
bool RenderScreenshot(Engine& engine, int width, int height, const std::string& path,
                      std::string* error = nullptr);

} // namespace eng
