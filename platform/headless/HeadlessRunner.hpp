#pragma once

#include "platform/engine/Engine.hpp"
#include "platform/headless/AppOptions.hpp"
#include "platform/headless/HeadlessEngine.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace eng {

struct HeadlessRunResult {
    std::int64_t frames = 0;
    double gameSeconds = 0.0;   // simulated clock time
    double scaledSeconds = 0.0; // game time after the time scale
    double realSeconds = 0.0;   // wall time the run took
    std::filesystem::path dataDir;

    // "headless run: 600 frames, 10.000 s game time in 0.003 s real time (3333x real time)"
    std::string Summary() const;
};

// The device-less run loop: a manual clock, no window, frames as fast as the machine allows.
// Run registers the scenes, builds the start scene, steps frames for options.seconds of simulated time
// (or until stopWhen says so), then sends the quit notification and shuts the engine down.
// Other run modes hook in through the callbacks instead of copying the loop.
class HeadlessRunner {
  public:
    explicit HeadlessRunner(AppOptions options) : options_(std::move(options)) {}

    // After the start scene is built, before the first frame.
    std::function<void(HeadlessEngine&)> onStarted;
    // After every frame.
    std::function<void(HeadlessEngine&)> onFrame;
    // Checked after every frame; true ends the run early.
    std::function<bool(HeadlessEngine&)> stopWhen;
    // After the quit notification, before the engine shuts down.
    std::function<void(HeadlessEngine&)> onFinished;

    // Throws DataDirError when the data folder cannot be made, std::invalid_argument for bad options.
    HeadlessRunResult Run(const std::function<void(SceneManager&)>& registerScenes);

  private:
    AppOptions options_;
};

} // namespace eng
