/*
 * Lays out the children of a UI object as equal cells in rows. CalculateLayout counts the cells,
 * derives the columns, optionally fits the object's own height, and only then reads its rectangle
 * to align the block and position each child. The counting, column and height helpers are shared
 * with the public queries, so PreferredHeight agrees with the height that fitting writes.
 */
#include "platform/ui/GridLayoutGroup.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
bool TakesPart(const GameObject* child) {
    return child->activeSelf() && !child->destroyPending() && child->GetComponent<RectTransform>() != nullptr;
}
float AlignFactorX(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}
float AlignFactorY(TextAnchor a) {
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}
} // namespace

int GridLayoutGroup::ActiveCellCount() const {
    int n = 0;
    for (const GameObject* c : gameObject()->children())
        if (TakesPart(c)) ++n;
    return n;
}

int GridLayoutGroup::ColumnCount() const {
    return ColumnsFor(ActiveCellCount());
}

int GridLayoutGroup::ColumnsFor(int cells) const {
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        return std::max(1, constraintCount);
    case GridConstraint::FixedRowCount: {
        int rows = std::max(1, constraintCount);
        // Rounds up: 7 cells in 3 rows give (7 + 2) / 3 = 3 columns. Filling stays row by row, so
        // fewer rows than asked may appear: 5 cells with 4 rows give 2 columns and 3 rows.
        return std::max(1, (cells + rows - 1) / rows);
    }
    case GridConstraint::Flexible:
        break;
    }
    const float width =
        UiSystem::Frame(gameObject()).rect.w - static_cast<float>(padding.left + padding.right);
    const float step = cellSize.x + spacing.x;
    // n columns need n cells and n - 1 gaps, so one spacing is added to the width before dividing:
    // width 320, cell 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from
    // rounding down to one column fewer.
    int cols = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
    return std::max(1, cols);
}

float GridLayoutGroup::PreferredHeight() const {
    const int cells = ActiveCellCount();
    return HeightFor(cells, ColumnsFor(cells));
}

float GridLayoutGroup::HeightFor(int cells, int cols) const {
    const int rows = cells == 0 ? 0 : (cells + cols - 1) / cols;
    float h = static_cast<float>(padding.top + padding.bottom);
    if (rows > 0) h += rows * cellSize.y + (rows - 1) * spacing.y;
    return h;
}

void GridLayoutGroup::CalculateLayout() {
    if (!isActiveAndEnabled()) return;
    // Counted once: this runs every frame. The column count depends on the width only, so it holds
    // after the height is fitted below.
    const int cells = ActiveCellCount();
    const int cols = ColumnsFor(cells);
    if (fitHeight) {
        // Only with equal vertical anchors is sizeDelta.y the height itself; with split anchors it
        // is added to the region between them.
        if (auto* rt = GetComponent<RectTransform>(); rt && rt->anchorMin.y == rt->anchorMax.y)
            rt->sizeDelta.y = HeightFor(cells, cols);
    }
    // This comes after the height fit, so an empty grid still shrinks to its padding.
    if (cells == 0) return;
    const UiRect r = UiSystem::Frame(gameObject()).rect; // in this object's own units
    const int usedCols = std::min(cols, cells);
    const int rows = (cells + cols - 1) / cols;
    const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float availW = r.w - static_cast<float>(padding.left + padding.right);
    const float availH = r.h - static_cast<float>(padding.top + padding.bottom);
    const float startX = padding.left + (availW - blockW) * AlignFactorX(childAlignment);
    const float startY = padding.top + (availH - blockH) * AlignFactorY(childAlignment);

    int i = 0;
    for (GameObject* c : gameObject()->children()) {
        if (!TakesPart(c)) continue;
        auto* rt = c->GetComponent<RectTransform>();
        const int col = i % cols, row = i / cols;
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->sizeDelta = cellSize;
        const float x = startX + col * (cellSize.x + spacing.x);
        const float y = startY + row * (cellSize.y + spacing.y);
        // The position places the pivot, so it is shifted into the cell: a left edge at 110 with
        // pivot 0.5 and width 100 gives 160.
        rt->SetAnchoredPosition({x + rt->pivot.x * cellSize.x, y + rt->pivot.y * cellSize.y});
        ++i;
    }
}

} // namespace eng
