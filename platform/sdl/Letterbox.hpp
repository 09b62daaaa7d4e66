#pragma once

#include "platform/ui/UiGeometry.hpp"

#include <SDL.h>

namespace eng {

// Fits the 1080x1920 reference canvas into an output of any size: uniform scale, centred, bars on the
// long sides. Works in output pixels; windowScale converts window (event) coordinates to output pixels on
// high-DPI screens, where the renderer has more pixels than the window has points.
struct Letterbox {
    int outW = 0;
    int outH = 0;
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float windowScaleX = 1.0f;
    float windowScaleY = 1.0f;

    static Letterbox Fit(int outW, int outH, int windowW = 0, int windowH = 0);

    Vec2 CanvasToPixel(Vec2 p) const { return {offsetX + p.x * scale, offsetY + p.y * scale}; }
    Vec2 PixelToCanvas(Vec2 p) const {
        return {scale > 0 ? (p.x - offsetX) / scale : 0.0f, scale > 0 ? (p.y - offsetY) / scale : 0.0f};
    }
    Vec2 WindowToCanvas(Vec2 w) const { return PixelToCanvas({w.x * windowScaleX, w.y * windowScaleY}); }
    // Edges are rounded one by one, so rectangles that touch on the canvas touch on screen too.
    SDL_Rect ToPixels(const UiRect& r) const;
    // The part of the output the canvas covers.
    SDL_Rect CanvasArea() const { return ToPixels({0, 0, kCanvasWidth, kCanvasHeight}); }
    bool InsideCanvas(Vec2 canvas) const {
        return canvas.x >= 0 && canvas.y >= 0 && canvas.x < kCanvasWidth && canvas.y < kCanvasHeight;
    }
};

} // namespace eng
