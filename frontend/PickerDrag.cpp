#include "frontend/PickerDrag.hpp"

#include <algorithm>
#include <cmath>

void PickerDrag::OnBeginDrag(eng::PointerEventData&) {
    if (set) set->Scrolling(true);
}

void PickerDrag::OnDrag(eng::PointerEventData& data) {
    if (!set || !set->content || set->langPos.empty()) return;
    // Not past the first or the last name.
    const float lo = std::min(set->langPos.front().x, set->langPos.back().x);
    const float hi = std::max(set->langPos.front().x, set->langPos.back().x);
    const eng::Vec2 at = set->content->anchoredPosition();
    set->content->SetAnchoredPosition({std::clamp(at.x - data.delta.x, lo, hi), at.y});
}

void PickerDrag::OnEndDrag(eng::PointerEventData&) {
    if (!set) return;
    set->Scrolling(false);
    // Settle at once, as a tap would: left to itself the list creeps there over half a minute.
    if (!set->content || set->langPos.empty()) return;
    const float x = set->content->anchoredPosition().x;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < set->langPos.size(); ++i)
        if (std::abs(x - set->langPos[i].x) < std::abs(x - set->langPos[nearest].x)) nearest = i;
    set->content->SetAnchoredPosition(set->langPos[nearest]);
}
