#pragma once
// What a pointer event tells its handlers. Object pointers are valid for the duration of the call only;
// keep a Ref<GameObject> to hold on to one.

#include "platform/engine/Vector.hpp"

namespace eng {

class GameObject;

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
    GameObject* gameObject = nullptr; // the topmost hit widget under the pointer, or nullptr
};

struct PointerEventData {
    Vec2 position;      // canvas coordinates, now
    Vec2 pressPosition; // where the press started
    Vec2 delta;         // movement since the previous pointer event
    PointerButton button = PointerButton::Left;
    GameObject* pointerPress = nullptr;    // the object that took the press (down or click handler)
    GameObject* rawPointerPress = nullptr; // the hit widget at the press, handler or not
    GameObject* pointerDrag = nullptr;     // the object that takes drag events
    RaycastResult pointerCurrentRaycast;   // what is under the pointer now
    RaycastResult pointerPressRaycast;     // what was under the pointer at the press
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false; // a handler may mark the event as consumed; informational
};

} // namespace eng
