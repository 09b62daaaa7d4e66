#pragma once
// Blending straight into a 32-bit surface (ARGB8888 or XRGB8888), for the software renderer's heavy
// work: translucent fills and copies of pictures with an alpha channel. Same result as SDL's blend mode
// (colour = src * a + dst * (1 - a), alpha = a + dst alpha * (1 - a)), within one step of rounding, at a
// fraction of the cost: four pixels at a time, and runs of fully clear or fully opaque pixels skipped or
// copied whole.

#include <SDL.h>

namespace eng {

class SoftBlit {
  public:
    // Whether a surface can be drawn into by these functions.
    static bool Supports(const SDL_Surface* target);

    // Fills area (clipped to clip and the surface) with colour c blended over what is there.
    static void Fill(SDL_Surface* target, SDL_Rect area, const SDL_Rect& clip, SDL_Color c);
    // Copies the whole of src (ARGB8888, straight alpha) to (x, y), blended, clipped to clip and the
    // surface; `opaque` sources are plain copies.
    static void Copy(SDL_Surface* target, const SDL_Surface* src, const SDL_Rect& srcRect, int x, int y,
                     const SDL_Rect& clip, bool opaque);
    // Copies the whole of src (ARGB8888, straight alpha) to (x, y) with its colour and alpha multiplied by
    // tint, blended, clipped to clip and the surface: a white sprite drawn in any colour without baking it.
    static void CopyTinted(SDL_Surface* target, const SDL_Surface* src, int x, int y, const SDL_Rect& clip,
                           SDL_Color tint);
};

} // namespace eng
