#pragma once

#include "platform/engine/Event.hpp"
#include "platform/ui/Selectable.hpp"

namespace eng {

// A control that runs its onClick listeners when the player taps it, unless it is not interactable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace eng
