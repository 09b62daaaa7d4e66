#pragma once
// Playing a fight on the headless engine frame by frame: waiting for something to happen, or tapping the
// field the whole time, as the battle's and the boss fight's tests both do.

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/TestInput.hpp"

#include <functional>

namespace fightclock {

// Runs frames until `done` holds or `seconds` of game time pass; whether it held.
inline bool WaitUntil(eng::HeadlessEngine& he, const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += eng::HeadlessEngine::kFrame) {
        if (done()) return true;
        he.Frame();
    }
    return done();
}

// Taps `area` once every `frames` frames while it is on screen, until `done` holds or `seconds` pass.
inline bool TapUntil(eng::HeadlessEngine& he, const std::function<eng::Ref<eng::GameObject>()>& area,
                     const std::function<bool()>& done, double seconds, int frames) {
    for (double t = 0; t < seconds; t += frames * eng::HeadlessEngine::kFrame) {
        if (done()) return true;
        const eng::Ref<eng::GameObject> where = area();
        if (where && where->activeInHierarchy()) eng::TestInput::Tap(where.get());
        he.Frames(frames);
    }
    return done();
}

} // namespace fightclock
