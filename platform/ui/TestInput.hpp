#pragma once
// Plays the player's finger in tests: presses, releases, taps, holds and drags at the centre of an
// object's canvas rectangle, through the same EventSystem the window feeds. Whatever covers the object
// on screen gets the touch, exactly as it would for a player.

#include "platform/engine/Vector.hpp"

namespace eng {

class Engine;
class GameObject;

class TestInput {
  public:
    static Vec2 Center(const GameObject* obj);

    // Each returns the topmost widget under the pointer at the press (what the finger actually touched).
    static GameObject* Tap(const GameObject* obj);
    static GameObject* TapAt(Vec2 canvasPoint);
    static GameObject* Press(const GameObject* obj);
    static GameObject* PressAt(Vec2 canvasPoint);
    static void Release(const GameObject* obj);
    static void ReleaseAt(Vec2 canvasPoint);
    static void MoveTo(Vec2 canvasPoint);

    // Press, run the engine for `seconds` of real time in frames of frameDt, release.
    static void Hold(const GameObject* obj, Engine& engine, double seconds, double frameDt = 1.0 / 60.0);

    // Press at the object's centre, move to `to` in `steps` equal moves, release there. With an engine,
    // one frame runs after every move (scroll views measure their speed per frame).
    static void Drag(const GameObject* obj, Vec2 to, int steps = 10, Engine* engine = nullptr,
                     double frameDt = 1.0 / 60.0);
    static void Drag(const GameObject* from, const GameObject* to, int steps = 10, Engine* engine = nullptr,
                     double frameDt = 1.0 / 60.0);
    static void DragAt(Vec2 from, Vec2 to, int steps = 10, Engine* engine = nullptr,
                       double frameDt = 1.0 / 60.0);
};

} // namespace eng
