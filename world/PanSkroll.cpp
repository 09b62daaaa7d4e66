/*
 * Drives SnapList over a panel's own entries: Start computes the centring positions, and each
 * fixed step then chooses, scales and eases. CentreOn uses those positions, so it does nothing
 * before Start has filled them.
 */
#include "world/PanSkroll.hpp"

#include "world/SnapList.hpp"

#include <algorithm>

void PanSkroll::Start() {
    SnapList::Layout(components, kEntryStep + compOffset, compPos, compScale);
    // Later moves change only y, so the content's horizontal place is taken here and kept.
    if (contentRect) contentVector = {contentRect->anchoredPosition().x, contentRect->anchoredPosition().y};
}

void PanSkroll::FixedUpdate() {
    if (!contentRect) return;
    SnapList::Settings s;
    s.snapSpeed = snapSpeed;
    s.unit = compOffset;
    s.scaleOffset = scaleOffset;
    s.scaleSpeed = scaleSpeed;
    s.scaleLift = 0.5f;
    SnapList::Step({components, compPos, compScale, *contentRect, scrollRect.get(), isScrolling,
                    selectedMapId, contentVector},
                   s);
}

void PanSkroll::Scroll(bool scr) {
    isScrolling = scr;
    // Restores the inertia that the snapping step turns off.
    if (scr && scrollRect) scrollRect->inertia = true;
}

void PanSkroll::CentreOn(int i) {
    if (!contentRect || i < 0 || static_cast<std::size_t>(i) >= compPos.size()) return;
    selectedMapId = i;
    contentVector.y = compPos[static_cast<std::size_t>(i)].y;
    contentRect->SetAnchoredPosition(contentVector);
    if (scrollRect) scrollRect->StopMovement();
}
