#pragma once
// Root of a UI tree. Its rectangle is the whole canvas: 1080 wide and as tall as the current engine's
// canvasHeight (1920, more on tall screens); canvases are drawn (and hit) in ascending sortingOrder,
// equal orders in creation order. A Canvas below another Canvas is just a node.

#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/ui/UiGeometry.hpp"

namespace eng {

static_assert(Engine::kReferenceCanvasHeight == kCanvasHeight);

class Canvas : public Component {
  public:
    int sortingOrder = 0;

    // The canvas height of the current engine (the reference 1920 without one).
    static float Height() {
        const Engine* e = Engine::Current();
        return e ? e->canvasHeight() : kCanvasHeight;
    }
    static UiRect Rect() { return {0.0f, 0.0f, kCanvasWidth, Height()}; }
};

} // namespace eng
