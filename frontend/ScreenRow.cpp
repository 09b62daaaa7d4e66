/*
 * Lays the active children of a grid node out in one centred line by writing their anchors, sizes
 * and positions directly.
 */
#include "frontend/ScreenRow.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"

#include <vector>

void ArrangeRow(eng::GameObject* row) {
    const auto* grid = row->GetComponent<eng::GridLayoutGroup>();
    if (!grid) return;
    std::vector<eng::RectTransform*> cells;
    for (eng::GameObject* kid : row->children())
        if (auto* rt = kid->GetComponent<eng::RectTransform>();
            rt && kid->activeSelf() && !kid->destroyPending())
            cells.push_back(rt);
    const eng::Vec2 cell = grid->cellSize;
    const float step = cell.x + grid->spacing.x;
    // n cells have n - 1 gaps, so one spacing comes off: three cells 100 wide with spacing 10 give
    // 320, and their centres land at -110, 0 and 110.
    const float width = static_cast<float>(cells.size()) * step - grid->spacing.x;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->anchorMin = cells[i]->anchorMax = cells[i]->pivot = {0.5f, 0.5f};
        cells[i]->sizeDelta = cell;
        cells[i]->SetAnchoredPosition({-width / 2 + static_cast<float>(i) * step + cell.x / 2, 0.0f});
    }
}
