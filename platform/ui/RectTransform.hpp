#pragma once
// The rectangle of a UI object on the canvas (1080 wide, 1920 or taller, origin top-left, y down).
//
// The parent's rectangle is the reference: anchorMin/anchorMax pick a point or a region of it (0,0 is the
// parent's top-left, 1,1 its bottom-right); sizeDelta is the size added to that region (so with equal
// anchors it is the size, with anchors 0 and 1 it is the margin: 0 = full stretch); pivot is the point of
// the rectangle (0..1, 0,0 top-left) that anchoredPosition places relative to the anchor reference.
// anchoredPosition is the object's transform.localPosition (x, y), so both views stay in step.
// The object's transform.localScale scales it and its children about the pivot.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/UiGeometry.hpp"

namespace eng {

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Fixed-size rectangle at a point of the parent (anchor = pivot = `anchor`), placed with `offset`.
    void Place(Vec2 anchor, Vec2 size, Vec2 offset = {});
    // Sets sizeDelta so that the resulting size is `size` under the current anchors.
    void SetSize(Vec2 size);

    // The rectangle in canvas coordinates (scale of this object and its parents applied).
    UiRect WorldRect() const;
    // Where the pivot is on the canvas.
    Vec2 WorldPivot() const;
    // Moves the object so that its pivot lands on a canvas point (a dragged icon following the finger).
    void SetWorldPosition(Vec2 canvasPoint);
    // Size under the parent's current rectangle, unscaled.
    Vec2 size() const;

    // Pure layout rule: this rectangle inside a parent rectangle given in the same space.
    static UiRect LocalRect(const UiRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                            Vec2 anchoredPosition);
};

} // namespace eng
