/*
 * Derives a control's state on demand from its own switches, the canvas groups above it and the
 * pressed flag the pointer handlers keep, then maps that state to a tint.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace eng {

bool Selectable::IsInteractable() const {
    if (!interactable || locked) return false;
    for (const GameObject* g = gameObject(); g; g = g->parent()) {
        auto* cg = g->GetComponent<CanvasGroup>();
        if (cg && cg->enabled()) {
            if (!cg->interactable) return false;
            // Tested after this group's own switch, so a group that ignores its parents can still
            // disable the control.
            if (cg->ignoreParentGroups) break;
        }
    }
    return true;
}

WidgetState Selectable::CurrentState() const {
    if (!IsInteractable()) return WidgetState::Disabled;
    return pressed_ ? WidgetState::Pressed : WidgetState::Normal;
}

Color Selectable::TintFor(WidgetState state) const {
    switch (state) {
    case WidgetState::Disabled:
        return colors.disabledColor;
    case WidgetState::Pressed:
        return colors.pressedColor;
    default:
        return colors.normalColor;
    }
}

Graphic* Selectable::TintTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a control disabled in mid-press does not come back
    // pressed.
    pressed_ = false;
}

} // namespace eng
