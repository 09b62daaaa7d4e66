/*
 * Scrolls a content rectangle inside a view by drag, glide and spring-back. OnBeginDrag records
 * the start, OnDrag places the content from it, and LateUpdate measures the velocity while
 * dragging, moves the content once released and reports changes. Offset, used by both, tells how
 * far the content is out of bounds. Rectangles, offsets and pointer points are in canvas units
 * while positions and velocity are in the units of the content's parent, so ContentScale converts
 * between them.
 */
#include "platform/ui/ScrollRect.hpp"

#include "platform/engine/Time.hpp"
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Critically damped spring toward target (the usual smooth-damp formula).
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). Going from 0 toward 100 at rest, with smoothTime 0.1 and dt 0.05, x is
    // 1, e about 0.368, and the result about 26.3 with vel about 737.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0.0f) == (out > target)) { // would overshoot
        out = target;
        vel = 0.0f;
    }
    return out;
}

// How far an over-pulled list follows the finger: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Levels off toward viewSize: a pull of 200 in a view of 1000 shows 1000 * (1 - 1 / 1.11),
    // about 99.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Returns the shift that brings the content back to covering the view, 0 if it already does: for a
// view from 0 to 1000, content of size 2000 at 50 gives -50, and at -1200, where it ends at 800,
// gives 200.
float AxisOffset(float cMin, float cSize, float vMin, float vSize) {
    if (cSize <= vSize) return vMin - cMin; // short content sits at the start (top or left)
    if (cMin > vMin) return vMin - cMin;
    if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
    return 0.0f;
}

} // namespace

UiRect ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v->WorldRect();
    return UiSystem::WorldRect(gameObject());
}

Vec2 ScrollRect::ContentScale() const {
    RectTransform* c = content.get();
    if (!c) return {1, 1};
    const Vec2 s = UiSystem::Frame(c->gameObject()->parent()).xf.scale;
    // A zero scale is replaced by 1 because callers divide by the result.
    return {s.x != 0 ? s.x : 1.0f, s.y != 0 ? s.y : 1.0f};
}

// Tests a move of delta without making it, so callers can correct a position before it is written.
Vec2 ScrollRect::Offset(Vec2 delta) const {
    RectTransform* c = content.get();
    if (!c) return {};
    UiRect cr = c->WorldRect();
    cr.x += delta.x;
    cr.y += delta.y;
    const UiRect v = ViewRect();
    Vec2 off;
    if (horizontal && movementType != MovementType::Unrestricted) off.x = AxisOffset(cr.x, cr.w, v.x, v.w);
    if (vertical && movementType != MovementType::Unrestricted) off.y = AxisOffset(cr.y, cr.h, v.y, v.h);
    return off;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) c->SetAnchoredPosition(p);
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return {};
    const UiRect cr = c->WorldRect(), v = ViewRect();
    Vec2 n;
    n.x = cr.w <= v.w ? (v.x > cr.x ? 1.0f : 0.0f) : (v.x - cr.x) / (cr.w - v.w);
    // y runs from 1 at the top to 0 at the bottom: with the view at 0 and 1000 high, and content
    // 3000 high at -500, it is 1 - 500 / 2000 = 0.75. Over-pulled content gives values outside
    // 0..1.
    n.y = cr.h <= v.h ? (v.y > cr.y ? 0.0f : 1.0f) : 1.0f - (v.y - cr.y) / (cr.h - v.h);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    RectTransform* c = content.get();
    if (!c) return;
    const UiRect cr = c->WorldRect(), v = ViewRect();
    const Vec2 s = ContentScale();
    Vec2 pos = c->anchoredPosition();
    if (cr.w > v.w) pos.x += ((v.x - n.x * (cr.w - v.w)) - cr.x) / s.x;
    if (cr.h > v.h) pos.y += ((v.y - (1.0f - n.y) * (cr.h - v.h)) - cr.y) / s.y;
    SetContentPosition(pos);
    velocity = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    dragging_ = true;
    pointerStart_ = data.pressPosition; // the content follows the finger from where it touched down
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    const Vec2 s = ContentScale();
    // Measured from the start of the drag rather than added up per event, so the rubber-band
    // shortening does not compound and the content returns with the finger.
    const Vec2 d = data.position - pointerStart_;
    Vec2 pos{contentStart_.x + d.x / s.x, contentStart_.y + d.y / s.y};
    const Vec2 now = content->anchoredPosition();
    const Vec2 off = Offset({(pos.x - now.x) * s.x, (pos.y - now.y) * s.y});
    if (movementType == MovementType::Clamped) {
        pos.x += off.x / s.x;
        pos.y += off.y / s.y;
    } else if (movementType == MovementType::Elastic) {
        const UiRect v = ViewRect();
        if (off.x != 0) pos.x += (off.x - RubberDelta(off.x, v.w)) / s.x;
        if (off.y != 0) pos.y += (off.y - RubberDelta(off.y, v.h)) / s.y;
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
    // The next LateUpdate then starts from the current position, so a move made while disabled is
    // not reported as a change.
    havePrev_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    Vec2 pos = c->anchoredPosition();
    if (!havePrev_) {
        prevPosition_ = pos;
        havePrev_ = true;
    }
    if (dt > 0.0f && !dragging_) {
        const Vec2 off = Offset({});
        const Vec2 s = ContentScale();
        if (off.x != 0 || off.y != 0 || velocity.x != 0 || velocity.y != 0) {
            float* p[2] = {&pos.x, &pos.y};
            float* v[2] = {&velocity.x, &velocity.y};
            const float o[2] = {off.x / s.x, off.y / s.y};
            const bool on[2] = {horizontal, vertical};
            for (int axis = 0; axis < 2; ++axis) {
                if (!on[axis]) {
                    *v[axis] = 0.0f;
                    continue;
                }
                if (movementType == MovementType::Elastic && o[axis] != 0.0f) {
                    *p[axis] = SmoothDamp(*p[axis], *p[axis] + o[axis], *v[axis], elasticity, dt);
                    if (std::fabs(*v[axis]) < 1.0f) *v[axis] = 0.0f;
                } else if (inertia) {
                    *v[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(*v[axis]) < 1.0f) *v[axis] = 0.0f;
                    *p[axis] += *v[axis] * dt;
                } else {
                    *v[axis] = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                const Vec2 now = c->anchoredPosition();
                const Vec2 co = Offset({(pos.x - now.x) * s.x, (pos.y - now.y) * s.y});
                if (co.x != 0) velocity.x = 0.0f;
                if (co.y != 0) velocity.y = 0.0f;
                pos.x += co.x / s.x;
                pos.y += co.y / s.y;
            }
            SetContentPosition(pos);
        }
    }
    pos = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0.0f) {
        const Vec2 now{(pos.x - prevPosition_.x) / dt, (pos.y - prevPosition_.y) / dt};
        // At dt 0.02 each update takes in a fifth of the newest speed. A finger held still before
        // release therefore drains the velocity instead of launching a glide.
        const float k = std::min(1.0f, dt * 10.0f);
        velocity = velocity + (now - velocity) * k;
    }
    if (pos != prevPosition_) {
        // Stored before the call, so content moved by a listener is noticed and reported on the
        // next update.
        prevPosition_ = pos;
        onValueChanged.Invoke(normalizedPosition());
    }
}

} // namespace eng
