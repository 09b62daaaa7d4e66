/*
 * Converts between anchors, pivot and sizeDelta and actual rectangles. LocalRect holds the layout
 * rule, and size, SetSize and SetWorldPosition go through it so they agree; the position itself
 * lives in the object's transform.localPosition. Parent and canvas frames come from UiSystem.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/ui/UiSystem.hpp"

namespace eng {

UiRect RectTransform::LocalRect(const UiRect& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 sizeDelta,
                                Vec2 anchoredPosition) {
    const Vec2 lo{parent.x + aMin.x * parent.w, parent.y + aMin.y * parent.h};
    const Vec2 hi{parent.x + aMax.x * parent.w, parent.y + aMax.y * parent.h};
    const Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    // The pivot counts twice: here it picks the reference point inside the anchor region, and
    // below it picks the point of the rectangle that lands there.
    const Vec2 pivotPos{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                        lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return {pivotPos.x - pivot.x * size.x, pivotPos.y - pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3& p = gameObject()->transform.localPosition;
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3& lp = gameObject()->transform.localPosition;
    lp.x = p.x;
    lp.y = p.y;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(top + bottom)};
    // With a centred pivot, unequal margins move the centre by half their difference: left 30 and
    // right 70 in a 1000-wide parent give width 900 and x -20, so the edges fall at 30 and 930.
    SetAnchoredPosition({(left - right) * 0.5f, (top - bottom) * 0.5f});
}

void RectTransform::Place(Vec2 anchor, Vec2 sz, Vec2 offset) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = sz;
    SetAnchoredPosition(offset);
}

Vec2 RectTransform::size() const {
    // Frame(nullptr) is the whole canvas, which is what a root object sits in.
    const UiRect parent = UiSystem::Frame(gameObject()->parent()).rect;
    return LocalRect(parent, anchorMin, anchorMax, pivot, sizeDelta, {}).size();
}

void RectTransform::SetSize(Vec2 sz) {
    const Vec2 now = size();
    // Adding the difference works for any anchors, since the size grows one for one with
    // sizeDelta.
    sizeDelta = {sizeDelta.x + sz.x - now.x, sizeDelta.y + sz.y - now.y};
}

UiRect RectTransform::WorldRect() const {
    return UiSystem::WorldRect(gameObject());
}

Vec2 RectTransform::WorldPivot() const {
    const UiFrame f = UiSystem::Frame(gameObject());
    return f.xf.Apply(Vec2{f.rect.x + pivot.x * f.rect.w, f.rect.y + pivot.y * f.rect.h});
}

void RectTransform::SetWorldPosition(Vec2 canvasPoint) {
    const GameObject* p = gameObject()->parent();
    const UiFrame pf = UiSystem::Frame(p);
    // The pivot sits at anchorRef + anchoredPosition in the parent's units.
    const UiRect at = LocalRect(pf.rect, anchorMin, anchorMax, pivot, sizeDelta, {});
    // Laid out at zero anchoredPosition, the rectangle has its pivot exactly on the anchor
    // reference point.
    const Vec2 anchorRef{at.x + pivot.x * at.w, at.y + pivot.y * at.h};
    const Vec2 local = pf.xf.Inverse(canvasPoint);
    SetAnchoredPosition({local.x - anchorRef.x, local.y - anchorRef.y});
}

} // namespace eng
