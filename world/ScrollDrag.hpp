#pragma once
// Tells whether a finger drags a scroll view: `scroll` gets true when a drag begins and false when it
// ends. Sits on the scroll view's object beside its ScrollRect.

#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/ui/PointerHandlers.hpp"

class ScrollDrag : public eng::Component, public eng::IBeginDragHandler, public eng::IEndDragHandler {
  public:
    eng::Event<bool> scroll;

    void OnBeginDrag(eng::PointerEventData&) override { scroll.Invoke(true); }
    void OnEndDrag(eng::PointerEventData&) override { scroll.Invoke(false); }
};
