/*
 * Lift records where the icon sits and how it is laid out, Follow moves it, and Return restores
 * the record and clears it. The reference to the icon doubles as the state: while it is empty,
 * Follow and Return do nothing.
 */
#include "items/DragIcon.hpp"

#include "platform/ui/RectTransform.hpp"

void DragIcon::Lift(eng::GameObject* icon, eng::GameObject* handler) {
    if (!icon) return;
    icon_ = icon;
    slot_ = icon->parent();
    sibling_ = icon->GetSiblingIndex();
    position_ = icon->transform.localPosition;
    if (auto* rt = icon->GetComponent<eng::RectTransform>()) {
        anchorMin_ = rt->anchorMin;
        anchorMax_ = rt->anchorMax;
        sizeDelta_ = rt->sizeDelta;
    }
    if (handler) {
        // Measured before the parent changes, since the anchors may stretch the icon with its
        // slot.
        const eng::UiRect before = icon->GetComponent<eng::RectTransform>()
                                       ? icon->GetComponent<eng::RectTransform>()->WorldRect()
                                       : eng::UiRect{};
        icon->SetParent(handler);
        // Keep its size on screen while it travels.
        if (auto* rt = icon->GetComponent<eng::RectTransform>()) {
            // With both anchors on one point, sizeDelta is the size itself and no longer depends
            // on the parent's.
            rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
            rt->sizeDelta = {before.w, before.h};
            // The position is that of the pivot, not the corner: left edge 100, width 80 and pivot
            // 0.5 give x = 140.
            rt->SetWorldPosition({before.x + before.w * rt->pivot.x, before.y + before.h * rt->pivot.y});
        }
        icon->SetAsLastSibling();
    }
}

void DragIcon::Follow(eng::Vec2 canvasPoint) {
    if (!icon_) return;
    if (auto* rt = icon_->GetComponent<eng::RectTransform>()) rt->SetWorldPosition(canvasPoint);
}

void DragIcon::Return() {
    if (!icon_) return;
    if (slot_) {
        // The parent comes first, because the sibling index, the anchors and the local position
        // all relate to it.
        icon_->SetParent(slot_.get());
        icon_->SetSiblingIndex(sibling_);
    }
    if (auto* rt = icon_->GetComponent<eng::RectTransform>()) {
        rt->anchorMin = anchorMin_;
        rt->anchorMax = anchorMax_;
        rt->sizeDelta = sizeDelta_;
    }
    icon_->transform.localPosition = position_;
    // Makes lifted() false, so a second Return changes nothing.
    icon_.reset();
    slot_.reset();
}
