/*
 * Keeps one value within a range and mirrors it in the anchors of the fill and the handle. Every
 * change of the value goes through Set, which clamps, stores, updates the visuals and then
 * notifies. A pointer position becomes a fraction of the track and the fraction a value; the
 * visuals turn the stored value back into a fraction.
 */
#include "platform/ui/Slider.hpp"

#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

float Slider::ClampValue(float v) const {
    // A NaN would pass through the clamp and never equal the stored value, so each call would
    // count as a change.
    if (std::isnan(v)) v = min_;
    // The bounds may be given in reverse, but std::clamp needs them in order.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float nv = ClampValue(v);
    if (nv == value_) return;
    // Stored before the event runs, so a listener that reads value() sees the new one.
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction moves with the range: 5 sits
    // at 0.5 in 0..10 but at 0.75 in -10..10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // Positions along the axis in the parent's 0..1 anchor space (y down).
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
    if (RectTransform* f = fillRect.get()) {
        // Reversed, a fraction of 0.25 fills 0.75..1, so the fill grows from the far edge.
        float a = reversed ? 1.0f - t : 0.0f, b = reversed ? 1.0f : t;
        if (horizontal) {
            f->anchorMin.x = a;
            f->anchorMax.x = b;
        } else {
            f->anchorMin.y = a;
            f->anchorMax.y = b;
        }
    }
    if (RectTransform* h = handleRect.get()) {
        float p = reversed ? 1.0f - t : t;
        if (horizontal)
            h->anchorMin.x = h->anchorMax.x = p;
        else
            h->anchorMin.y = h->anchorMax.y = p;
    }
}

void Slider::SetFromPointer(Vec2 point) {
    // With a handle, its travel is the scale, so the handle's centre comes to rest under the finger.
    const GameObject* handleArea = handleRect ? handleRect->gameObject()->parent() : nullptr;
    const UiRect r = UiSystem::WorldRect(handleArea ? handleArea : gameObject());
    float t = 0.0f;
    switch (direction) {
    case SliderDirection::LeftToRight:
        t = r.w > 0 ? (point.x - r.x) / r.w : 0.0f;
        break;
    case SliderDirection::RightToLeft:
        t = r.w > 0 ? 1.0f - (point.x - r.x) / r.w : 0.0f;
        break;
    case SliderDirection::TopToBottom:
        t = r.h > 0 ? (point.y - r.y) / r.h : 0.0f;
        break;
    case SliderDirection::BottomToTop:
        t = r.h > 0 ? 1.0f - (point.y - r.y) / r.h : 0.0f;
        break;
    }
    // A point beyond either end is clamped to that end, so a drag may leave the track.
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data.position);
}

} // namespace eng
