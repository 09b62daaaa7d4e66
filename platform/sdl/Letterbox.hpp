#pragma once

#include "platform/ui/UiGeometry.hpp"

#include <SDL.h>

namespace eng {

// Fits the canvas into an output of any size. The canvas is 1080 wide; in a portrait output taller than
// 9:16 it grows in height to the output's aspect (up to kMaxCanvasHeight), so a tall phone uses its whole
// screen, and in a wider one it stays 1080 x 1920: a centred column with bars at the sides. Uniform
// scale, centred. Works in output pixels; windowScale converts window (event) coordinates to output
// pixels on high-DPI screens, where the renderer has more pixels than the window has points.
struct Letterbox {
    int outW = 0;
    int outH = 0;
    float canvasHeight = kCanvasHeight;
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float windowScaleX = 1.0f;
    float windowScaleY = 1.0f;

    static Letterbox Fit(int outW, int outH, int windowW = 0, int windowH = 0);
    // The canvas height for an output of this size: 1920, or more for a portrait output taller than 9:16.
    static float CanvasHeightFor(int outW, int outH);

    Vec2 CanvasToPixel(Vec2 p) const { return {offsetX + p.x * scale, offsetY + p.y * scale}; }
    Vec2 PixelToCanvas(Vec2 p) const {
        return {scale > 0 ? (p.x - offsetX) / scale : 0.0f, scale > 0 ? (p.y - offsetY) / scale : 0.0f};
    }
    Vec2 WindowToCanvas(Vec2 w) const { return PixelToCanvas({w.x * windowScaleX, w.y * windowScaleY}); }
    // Edges are rounded one by one, so rectangles that touch on the canvas touch on screen too.
    SDL_Rect ToPixels(const UiRect& r) const;
    // The part of the output the canvas covers.
    SDL_Rect CanvasArea() const { return ToPixels({0, 0, kCanvasWidth, canvasHeight}); }
    bool InsideCanvas(Vec2 canvas) const {
        return canvas.x >= 0 && canvas.y >= 0 && canvas.x < kCanvasWidth && canvas.y < canvasHeight;
    }
};

} // namespace eng
