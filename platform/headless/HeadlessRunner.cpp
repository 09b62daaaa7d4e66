/*
 * Runs a whole simulated session and measures it. Options are checked and the data folder is
 * resolved before any engine exists; then the scenes are registered, the start scene is built,
 * frames are stepped with the callbacks, and the quit notification is sent. The inner block bounds
 * the engine's life.
 */
#include "platform/headless/HeadlessRunner.hpp"

#include "platform/services/DataDir.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace eng {

std::string HeadlessRunResult::Summary() const {
    char buf[256];
    // A run too short to measure reports a speed of 0 instead of dividing by zero.
    const double speed = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
    std::snprintf(buf, sizeof buf,
                  "headless run: %lld frames, %.3f s game time in %.3f s real time (%.0fx real time)",
                  static_cast<long long>(frames), gameSeconds, realSeconds, speed);
    return buf;
}

HeadlessRunResult HeadlessRunner::Run(const std::function<void(SceneManager&)>& registerScenes) {
    if (!std::isfinite(options_.seconds) || options_.seconds < 0.0)
        throw std::invalid_argument("--seconds must be a non-negative number");
    if (!std::isfinite(options_.frameSeconds) || options_.frameSeconds <= 0.0)
        throw std::invalid_argument("the frame time must be positive");

    HeadlessRunResult result;
    std::optional<std::filesystem::path> cliDir;
    if (options_.dataDir) cliDir = *options_.dataDir;
    result.dataDir = DataDir::Resolve(cliDir);

    const auto wallStart = std::chrono::steady_clock::now();
    {
        // The run starts at the real local time (or the one asked for), so what it saves carries an
        // honest time stamp; from there the clock moves only with the simulated frames.
        HeadlessEngine world(options_.startTime.value_or(SystemClock().LocalNow()));
        if (registerScenes) registerScenes(world.scenes());
        // A start scene without a builder is no error: the frames then run without one. No frame
        // is active yet, so the load happens at once.
        if (world.scenes().HasScene(options_.startScene)) world.scenes().LoadSceneNow(options_.startScene);
        if (onStarted) onStarted(world);

        // Rounds to the nearest frame, unlike RunFor: 1.0 s in frames of 0.3 s gives 3 frames, not
        // 4.
        const auto frames = static_cast<std::int64_t>(std::llround(options_.seconds / options_.frameSeconds));
        for (std::int64_t i = 0; i < frames; ++i) {
            world.Frame(options_.frameSeconds);
            ++result.frames;
            if (onFrame) onFrame(world);
            // Tested after onFrame, so the frame that ends the run is still counted and reported;
            // the quit notification follows as usual.
            if (stopWhen && stopWhen(world)) break;
        }
        result.gameSeconds = world.engine().time().unscaledTime;
        result.scaledSeconds = world.engine().time().time;

        world.engine().SendApplicationQuit();
        if (onFinished) onFinished(world);
    }
    // Taken after the block closes, so the engine's shutdown counts as real time.
    result.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

} // namespace eng
