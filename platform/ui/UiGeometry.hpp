#pragma once
// Plain geometry of the UI canvas: points, rectangles and colours.
// The canvas is 1080 units wide, origin at the top-left corner, x to the right, y down. It is 1920 tall
// (the reference) or taller, as the screen's aspect asks: Canvas::Height() is the height of the moment.

#include "platform/engine/Vector.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

inline constexpr float kCanvasWidth = 1080.0f;
// The reference height, the shortest the canvas gets (9:16). Layout that must reach the bottom edge uses
// anchors or Canvas::Height(), not this.
inline constexpr float kCanvasHeight = 1920.0f;
// The tallest canvas (9:21.3): a window taller than that shows bars above and below.
inline constexpr float kMaxCanvasHeight = 2560.0f;

// Component-wise product and length of the engine's 2D vectors.
constexpr Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
inline float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// An axis-aligned rectangle: top-left corner and size (both in canvas units).
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + w, y + h}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Half-open on the far edges, so two touching rectangles never both contain a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr bool operator==(const UiRect&) const = default;

    static constexpr UiRect FromMinMax(Vec2 a, Vec2 b) { return {a.x, a.y, b.x - a.x, b.y - a.y}; }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

// Maps an object's local layout space to canvas coordinates: p -> offset + scale * p.
// Scaling only (no rotation): UI objects scale about their pivot, which is all the game needs.
struct UiXform {
    Vec2 offset{0.0f, 0.0f};
    Vec2 scale{1.0f, 1.0f};

    constexpr Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    constexpr Vec2 Inverse(Vec2 p) const {
        return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0.0f,
                scale.y != 0 ? (p.y - offset.y) / scale.y : 0.0f};
    }
    // A rectangle under this mapping; negative scales are folded back to a positive size.
    UiRect Apply(const UiRect& r) const {
        Vec2 a = Apply(r.min()), b = Apply(r.max());
        return UiRect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                  {std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    // The mapping of a child space that is this space scaled by `s` about the point `pivot` (local units).
    constexpr UiXform ScaledAbout(Vec2 pivot, Vec2 s) const {
        // p -> Apply(pivot + s * (p - pivot))
        Vec2 o = Apply(Vec2{pivot.x - s.x * pivot.x, pivot.y - s.y * pivot.y});
        return {o, {scale.x * s.x, scale.y * s.y}};
    }
};

// RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left/Right; vertical: Top/Bottom; radial: the edge the sweep starts at.
enum class FillOrigin { Left, Right, Top, Bottom };

} // namespace eng
