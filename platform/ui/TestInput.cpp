/*
 * Turns objects into canvas points and feeds them to EventSystem as presses, moves and releases.
 * Taps, holds and drags are built from those single steps; given an engine, holds and drags also
 * run frames while the finger is down.
 */
#include "platform/ui/TestInput.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

namespace eng {

Vec2 TestInput::Center(const GameObject* obj) {
    return UiSystem::WorldRect(obj).center();
}

GameObject* TestInput::PressAt(Vec2 p) {
    return EventSystem::PointerDown(p);
}
GameObject* TestInput::Press(const GameObject* obj) {
    return PressAt(Center(obj));
}
void TestInput::ReleaseAt(Vec2 p) {
    EventSystem::PointerUp(p);
}
void TestInput::Release(const GameObject* obj) {
    ReleaseAt(Center(obj));
}
void TestInput::MoveTo(Vec2 p) {
    EventSystem::PointerMove(p);
}

GameObject* TestInput::TapAt(Vec2 p) {
    GameObject* hit = PressAt(p);
    ReleaseAt(p);
    return hit;
}
GameObject* TestInput::Tap(const GameObject* obj) {
    return TapAt(Center(obj));
}

void TestInput::Hold(const GameObject* obj, Engine& engine, double seconds, double frameDt) {
    // Measured once, so the release lands where the press did even if the object moves meanwhile.
    const Vec2 p = Center(obj);
    PressAt(p);
    // The last frame is cut to fit: 0.05 s at 0.02 runs 0.02, 0.02 and 0.01. The tolerance keeps
    // rounding error from adding a sliver of a frame.
    for (double t = 0.0; t + 1e-9 < seconds; t += frameDt)
        engine.Step(std::min(frameDt, seconds - t));
    ReleaseAt(p);
}

void TestInput::DragAt(Vec2 from, Vec2 to, int steps, Engine* engine, double frameDt) {
    steps = std::max(1, steps);
    PressAt(from);
    if (engine) engine->Step(frameDt);
    // Starts at 1 because the press covered the starting point; 4 steps stop at 25, 50, 75 and
    // 100%.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        if (engine) engine->Step(frameDt);
    }
    ReleaseAt(to);
}

void TestInput::Drag(const GameObject* obj, Vec2 to, int steps, Engine* engine, double frameDt) {
    DragAt(Center(obj), to, steps, engine, frameDt);
}

void TestInput::Drag(const GameObject* from, const GameObject* to, int steps, Engine* engine,
                     double frameDt) {
    DragAt(Center(from), Center(to), steps, engine, frameDt);
}

} // namespace eng
