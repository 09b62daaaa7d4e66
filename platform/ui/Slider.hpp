#pragma once

#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

// A value in [minValue, maxValue] that the player sets by pressing or dragging along the slider's
// rectangle (along the handle's parent when there is a handle, so the handle stays under the finger).
// With wholeNumbers the value, and so the handle, snaps to the notches between. onValueChanged runs only
// when the value really changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    Event<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Optional visuals kept in step with the value: the fill grows along the direction, the handle moves.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void SetValue(float v); // clamps (and rounds with wholeNumbers); notifies on change
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v); // the value is re-clamped (and notifies if that moves it)
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.used = true; }
    void OnEnable() override { UpdateVisuals(); }

  private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 canvasPoint);

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
};

} // namespace eng
