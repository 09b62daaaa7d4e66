#pragma once
// Root of a UI tree. Its rectangle is the whole reference canvas; canvases are drawn (and hit) in
// ascending sortingOrder, equal orders in creation order. A Canvas below another Canvas is just a node.

#include "platform/engine/Component.hpp"
#include "platform/ui/UiGeometry.hpp"

namespace eng {

class Canvas : public Component {
  public:
    int sortingOrder = 0;

    static constexpr UiRect Rect() { return {0.0f, 0.0f, kCanvasWidth, kCanvasHeight}; }
};

} // namespace eng
