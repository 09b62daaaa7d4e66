/*
 * Forwards static time queries to the current engine, falling back to a default TimeState when
 * there is none. Delta time and time switch to their fixed-step values while a fixed step runs, so
 * the same component code works in both phases.
 */
#include "platform/engine/Time.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/services/Clock.hpp"

#include <stdexcept>

namespace eng {

namespace {
const TimeState kIdle{};

const TimeState& Now() {
    Engine* e = Engine::Current();
    return e ? e->time() : kIdle;
}
bool InFixed() {
    Engine* e = Engine::Current();
    return e && e->inFixedStep();
}
} // namespace

float Time::timeScale() {
    return Now().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Require().SetTimeScale(scale);
}
float Time::deltaTime() {
    return InFixed() ? Now().fixedDeltaTime : Now().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Now().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Now().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN is rejected too; the check comes before the
    // engine lookup.
    if (!(seconds > 0.0f)) throw std::invalid_argument("Time::SetFixedDeltaTime: the step must be positive");
    Engine::Require().mutableTime().fixedDeltaTime = seconds;
}
double Time::time() {
    return InFixed() ? Now().fixedTime : Now().time;
}
double Time::unscaledTime() {
    return Now().unscaledTime;
}
double Time::fixedTime() {
    return Now().fixedTime;
}
double Time::realtimeSinceStartup() {
    Engine* e = Engine::Current();
    // Asks the engine directly instead of reading the value stamped for the frame.
    return e ? e->realtimeSinceStartup() : 0.0;
}
std::int64_t Time::frameCount() {
    return Now().frameCount;
}

} // namespace eng
