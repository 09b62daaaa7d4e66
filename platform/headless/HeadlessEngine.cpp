/*
 * Drives the engine by hand: each frame moves the manual clock first and then steps the engine by
 * the same amount, so both agree on the time.
 */
#include "platform/headless/HeadlessEngine.hpp"

#include <cmath>

namespace eng {

void HeadlessEngine::Frame(double dt) {
    clock_.Advance(dt);
    engine_.Step(dt);
}

void HeadlessEngine::Frames(int count, double dt) {
    for (int i = 0; i < count; ++i)
        Frame(dt);
}

std::int64_t HeadlessEngine::RunFor(double seconds, double dt) {
    if (!(dt > 0.0) || !(seconds > 0.0)) return 0;
    // Rounds up, but forgives tiny division errors: 2.5 gives 3 frames, and 3.0000000001 gives 3
    // instead of 4.
    const auto frames = static_cast<std::int64_t>(std::ceil(seconds / dt - 1e-9));
    for (std::int64_t i = 0; i < frames; ++i)
        Frame(dt);
    return frames;
}

} // namespace eng
