#pragma once

#include <cstdint>

namespace eng {

// The clock values of one engine, updated at the start of every frame.
struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;            // scaled seconds of this frame (fixedDeltaTime inside FixedUpdate)
    float unscaledDeltaTime = 0.0f;    // real seconds of this frame
    float fixedDeltaTime = 0.02f;      // scaled seconds per fixed step
    double time = 0.0;                 // scaled seconds since start (fixedTime inside FixedUpdate)
    double unscaledTime = 0.0;         // real seconds since start, frame-stamped
    double fixedTime = 0.0;            // scaled seconds of fixed steps done
    double realtimeSinceStartup = 0.0; // read from the engine's clock
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    double maximumDeltaTime = 0.0; // cap on the scaled frame time; 0 = no cap
};

// Static accessors of the current engine's time (Engine::Current()). Without an engine they read
// as zero with a time scale of 1, and the setters throw std::logic_error.
class Time {
  public:
    static float timeScale();
    static void SetTimeScale(float scale); // negative scales are clamped to 0
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double time();
    static double unscaledTime();
    static double fixedTime();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
};

} // namespace eng
