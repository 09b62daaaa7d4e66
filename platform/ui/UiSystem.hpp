#pragma once
// Walks the live UI trees of the current engine: layout, the frame's DrawList, hit-testing and the
// canvas rectangle of any UI object.
//
// Order: root canvases by sortingOrder (ties in creation order), then each tree depth first, an object
// before its children, children in sibling order; later is drawn on top and is hit first.
// Only objects active in the hierarchy take part. An object without a RectTransform covers its parent's
// rectangle, shifted by its transform.localPosition.
//
// A hit target is an object whose rectangle holds the point and that has an enabled Graphic with
// raycastTarget, or, having no Graphic at all, an enabled component with a pointer handler (an invisible
// tap area). CanvasGroup.blocksRaycasts false removes a subtree; RectMask2D/ScrollRect clip it.
// The hit test keeps the list of possible targets until the hierarchy changes (Engine::hierarchyVersion)
// or a raycastTarget flips, so a tap costs a walk over a few dozen objects, not the whole tree.

#include "platform/ui/DrawList.hpp"
#include "platform/ui/UiGeometry.hpp"

#include <vector>

namespace eng {

class GameObject;
class RectTransform;

// A UI object's layout space: its rectangle (in its parent's units) and how those units map to the canvas.
struct UiFrame {
    UiXform xf;
    UiRect rect;
    UiRect World() const { return xf.Apply(rect); }
};

class UiSystem {
  public:
    // Runs every enabled grid layout, then fills `out` (cleared first) for this frame.
    static void BuildDrawList(DrawList& out);
    static void UpdateLayouts();

    // The topmost hit target under a canvas point, or nullptr.
    static GameObject* Raycast(Vec2 canvasPoint);
    // Every hit target under the point, bottom first.
    static void RaycastAll(Vec2 canvasPoint, std::vector<GameObject*>& out);

    // Canvas rectangle of any object (the root canvas, or the root object, covers the whole canvas).
    static UiRect WorldRect(const GameObject* obj);
    static UiFrame Frame(const GameObject* obj);
    // The frame of a child, given its parent's frame.
    static UiFrame ChildFrame(const UiFrame& parent, const GameObject* child, const RectTransform* rt);
};

} // namespace eng
