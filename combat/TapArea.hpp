#pragma once

#include "platform/engine/Component.hpp"
#include "platform/ui/PointerHandlers.hpp"

// The battle area: every press on it is one tap for the tap-damage controller (tag "EM").
class TapArea : public eng::Component, public eng::IPointerDownHandler {
  public:
    void OnPointerDown(eng::PointerEventData& data) override;
};
