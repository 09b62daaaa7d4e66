#pragma once
// Pointer handler interfaces. A component takes pointer events by deriving from the ones it needs:
//   class Knob : public eng::Component, public eng::IPointerDownHandler { void OnPointerDown(...) override;
//   };
// An event goes to the hit widget, or bubbles up to the nearest ancestor that has an active, enabled
// component with the matching handler; every such component on that object receives it.

#include "platform/ui/PointerEventData.hpp"

namespace eng {

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

// Reaches the object that took the press, wherever the pointer is released.
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Press and release on the same object, without a drag in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// At the press, on the object that would take a drag (a scroll view stops its glide here).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

// data.pointerCurrentRaycast.gameObject is the object under the pointer at release.
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// On the object under the pointer when a drag ends (before OnEndDrag of the dragged object).
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

} // namespace eng
