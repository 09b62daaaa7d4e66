/*
 * Moves shown_ between 0 and 1 as "Close" changes, and Apply derives fade, touch and place from
 * it. Awake takes the rect's current position as home, so the layout must be set by then.
 */
#include "frontend/MenuSlide.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"

#include <algorithm>
#include <cmath>

void MenuSlide::Awake() {
    if (rect) home_ = rect->anchoredPosition();
    shown_ = animator && animator->GetBool("Close") ? 0.0f : 1.0f;
    Apply();
}

void MenuSlide::Update() {
    const bool closed = !animator || animator->GetBool("Close");
    const float step = seconds > 0.0f ? eng::Time::unscaledDeltaTime() / seconds : 1.0f;
    const float was = shown_;
    shown_ = closed ? std::max(0.0f, shown_ - step) : std::min(1.0f, shown_ + step);
    if (shown_ != was) Apply();
}

void MenuSlide::Apply() {
    // Eased both ways: quick to start, soft to land.
    const float t = shown_;
    // Halfway, at 0.5, this gives 0.75, so a shift of 80 has 20 left to go.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    if (group) {
        group->alpha = eased;
        group->blocksRaycasts = shown_ >= 1.0f;
        group->interactable = group->blocksRaycasts;
    }
    if (rect)
        rect->SetAnchoredPosition({home_.x + shift.x * (1.0f - eased), home_.y + shift.y * (1.0f - eased)});
}
