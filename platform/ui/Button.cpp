/*
 * Marks an accepted click as used, then runs the listeners; an inactive or disabled button ignores
 * it.
 */
#include "platform/ui/Button.hpp"

namespace eng {

void Button::OnPointerClick(PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    data.used = true;
    onClick.Invoke();
}

} // namespace eng
