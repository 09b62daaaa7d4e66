#pragma once
// Base of the controls the player operates (button, slider, drop-down): the interactable switch, the
// pressed state and the colour tint the drawing applies to the control's target graphic.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerHandlers.hpp"

namespace eng {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    // Held by a guide that lets the player use only some controls; apart from `interactable`, which the
    // control's own logic keeps (affordable, off cooldown), so neither undoes the other.
    bool locked = false;
    // The graphic tinted by state; empty = the first Graphic on this object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    bool tintByState = true;

    // interactable, not locked, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_ && IsInteractable(); }
    WidgetState CurrentState() const;
    Color TintFor(WidgetState state) const;
    // The graphic the tint applies to (explicit target or the first Graphic on this object).
    Graphic* TintTarget() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override { pressed_ = false; }

  protected:
    bool pressed_ = false;
};

} // namespace eng
