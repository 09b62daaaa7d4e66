#pragma once
// Turns raw pointer input (canvas coordinates, from the window backend or TestInput) into widget events:
//   down:  OnPointerDown to the hit widget or its nearest ancestor with a handler; that object (or, without
//          one, the nearest click handler) becomes pointerPress; the nearest drag handler becomes pointerDrag
//          and gets OnInitializePotentialDrag.
//   move:  once the pointer is more than dragThreshold from the press point, OnBeginDrag to pointerDrag
//          (a different pointerPress then gets OnPointerUp and loses its click); then OnDrag on every move.
//   up:    OnPointerUp to pointerPress; OnPointerClick if the release is over the same click handler and no
//          drag began; if dragging, OnDrop to the drop handler under the pointer, then OnEndDrag.
// One pointer (the game is single-touch). Objects are held by Ref, so a widget destroyed mid-gesture just
// stops receiving.

#include "platform/engine/Vector.hpp"
#include "platform/ui/PointerEventData.hpp"

namespace eng {

class GameObject;

class EventSystem {
  public:
    // Returns the object under the pointer at the press (what took it may be an ancestor), or nullptr.
    static GameObject* PointerDown(Vec2 canvasPoint);
    static void PointerMove(Vec2 canvasPoint);
    static void PointerUp(Vec2 canvasPoint);
    // Drops any gesture in progress without delivering more events.
    static void Reset();

    static bool IsPointerDown();
    static Vec2 PointerPosition();
    // The object that took the current press, or nullptr.
    static GameObject* CurrentPress();
    static GameObject* CurrentDrag();

    // Canvas units the pointer must travel before a drag begins.
    static float dragThreshold;
};

} // namespace eng
