#pragma once

#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

enum class MovementType { Unrestricted, Elastic, Clamped };

// A scroll view: dragging moves `content` inside the viewport (this object's rectangle unless `viewport`
// is set); on release the content glides on with `velocity`, slowing by `decelerationRate` per second,
// and springs back (Elastic) or stops (Clamped) at the ends. Children are clipped to the viewport.
// Runs on real time, so it scrolls while the game is paused.
//
// Velocity is in canvas units per second in the content's own position units (y down: dragging up makes
// it negative). normalizedPosition: x 0 = left end, 1 = right end; y 1 = top, 0 = bottom.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the velocity left after one second
    Vec2 velocity;
    Event<Vec2> onValueChanged; // normalizedPosition, whenever the content moved

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    UiRect ViewRect() const;
    // How far (canvas units) the content must move to sit within the bounds.
    Vec2 Offset(Vec2 delta) const;
    Vec2 ContentScale() const;
    void SetContentPosition(Vec2 p);

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    bool havePrev_ = false;
};

} // namespace eng
