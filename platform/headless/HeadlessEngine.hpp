#pragma once

#include "platform/engine/Engine.hpp"
#include "platform/services/Clock.hpp"

namespace eng {

// An engine over a manual clock, for tests and the headless run: each frame advances the clock by the
// frame's duration and steps the engine. Construct one per test; it is the current engine while it lives.
class HeadlessEngine {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    HeadlessEngine() = default;
    explicit HeadlessEngine(DateTime localNow) : clock_(localNow) {}

    ManualClock& clock() noexcept { return clock_; }
    Engine& engine() noexcept { return engine_; }
    SceneManager& scenes() noexcept { return engine_.scenes(); }

    // One frame of dt real seconds.
    void Frame(double dt = kFrame);
    void Frames(int count, double dt = kFrame);
    // Frames of dt until at least `seconds` of real time have passed; returns the number of frames run.
    std::int64_t RunFor(double seconds, double dt = kFrame);

  private:
    ManualClock clock_;
    Engine engine_{clock_};
};

} // namespace eng
