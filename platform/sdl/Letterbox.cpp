/*
 * Works out the canvas height, one uniform scale and the centring offsets for an output size,
 * which the conversions between canvas, pixels and window points then use.
 */
#include "platform/sdl/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

float Letterbox::CanvasHeightFor(int outW, int outH) {
    if (outW <= 0 || outH <= 0) return kCanvasHeight;
    // A 1920 x 1080 output gives 607.5 here, which the clamp raises to kCanvasHeight.
    const float tall = kCanvasWidth * static_cast<float>(outH) / static_cast<float>(outW);
    return std::clamp(tall, kCanvasHeight, kMaxCanvasHeight);
}

Letterbox Letterbox::Fit(int outW, int outH, int windowW, int windowH) {
    Letterbox lb;
    lb.outW = std::max(outW, 0);
    lb.outH = std::max(outH, 0);
    lb.canvasHeight = CanvasHeightFor(lb.outW, lb.outH);
    // The smaller ratio lets the whole canvas fit: 1920 x 1080 gives 0.5625, so offsetX is 656.25.
    // An empty output gives scale 0, which PixelToCanvas tests before dividing.
    lb.scale =
        std::min(static_cast<float>(lb.outW) / kCanvasWidth, static_cast<float>(lb.outH) / lb.canvasHeight);
    lb.offsetX = (static_cast<float>(lb.outW) - kCanvasWidth * lb.scale) * 0.5f;
    lb.offsetY = (static_cast<float>(lb.outH) - lb.canvasHeight * lb.scale) * 0.5f;
    if (windowW > 0 && windowH > 0) {
        lb.windowScaleX = static_cast<float>(lb.outW) / static_cast<float>(windowW);
        lb.windowScaleY = static_cast<float>(lb.outH) / static_cast<float>(windowH);
    }
    return lb;
}

SDL_Rect Letterbox::ToPixels(const UiRect& r) const {
    const Vec2 a = CanvasToPixel(r.min());
    const Vec2 b = CanvasToPixel(r.max());
    const int x0 = static_cast<int>(std::lround(a.x));
    const int y0 = static_cast<int>(std::lround(a.y));
    const int x1 = static_cast<int>(std::lround(b.x));
    const int y1 = static_cast<int>(std::lround(b.y));
    // A rectangle turned inside out becomes empty, not negative.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace eng
