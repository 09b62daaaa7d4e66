#pragma once

#include "platform/sdl/SdlAudioDevice.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"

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
    double maxFps = 60.0; // frame pacing when the display gives no vsync (0 = unpaced)
};

// The play mode: a window, its renderer and the sound device around an Engine. Each frame pumps input
// into the EventSystem, steps the engine with the real time since the last frame, draws the UI and
// presents. Minimising pauses the game, focus changes are passed on, closing sends the quit notification.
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
    // F12 saves the next drawn frame here; the name may contain %d for a running number.
    std::string screenshotPattern = "tapforge-%d.png";

    SdlWindow& window() { return *window_; }
    SdlRenderer& renderer() { return *renderer_; }
    // nullptr when playing silently.
    SdlAudioDevice* audio() { return audio_; }
    const DrawList& lastFrame() const { return list_; }

  private:
    SdlApp(Engine& engine, std::unique_ptr<SdlWindow> window, const SdlAppOptions& options);
    void SaveScreenshot();

    Engine& engine_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlAudioDevice* audio_ = nullptr; // owned by AudioDevice while installed
    DrawList list_;
    double maxFps_;
    Uint64 last_ = 0;
    bool quit_ = false;
    bool shotPending_ = false;
    int shotNumber_ = 0;
};

// Screenshot mode: draws the current engine's UI off-screen at width x height and writes a PNG.
// False (and *error set) when it cannot.
bool RenderScreenshot(Engine& engine, int width, int height, const std::string& path,
                      std::string* error = nullptr);

} // namespace eng
