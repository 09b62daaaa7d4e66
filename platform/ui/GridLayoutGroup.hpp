#pragma once

#include "platform/engine/Component.hpp"
#include "platform/ui/UiGeometry.hpp"

namespace eng {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Places the active children (with a RectTransform) in cells, row by row from the top-left, inside the
// rectangle less the padding. Runs every frame before drawing and hit-testing, and on CalculateLayout().
class GridLayoutGroup : public Component {
  public:
    RectOffset padding;
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    // Where the block of cells sits when it is smaller than the padded rectangle.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Grow or shrink this object's height to hold every row (a grid used as scroll content).
    bool fitHeight = false;

    void CalculateLayout();
    // Height the rows and the vertical padding need.
    float PreferredHeight() const;
    int ColumnCount() const;

    void LateUpdate() override { CalculateLayout(); }

  private:
    int ActiveCellCount() const;
    int ColumnsFor(int cells) const;
    float HeightFor(int cells, int cols) const;
};

} // namespace eng
