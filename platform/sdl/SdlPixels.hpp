#pragma once
// Pixel work on ARGB8888 surfaces, done once when a texture is made so drawing it later is a plain copy.

#include <SDL.h>

namespace eng {

// The surface in ARGB8888 (converted copy; the argument is freed), or nullptr.
SDL_Surface* ToArgb(SDL_Surface* surface);
// A new w x h ARGB8888 surface holding src stretched with linear filtering (a plain copy at the same size).
SDL_Surface* StretchedCopy(SDL_Surface* src, int w, int h);
// Multiplies every channel by mod/255 in place, the way the renderer's colour and alpha modulation does.
// Returns whether every pixel came out fully opaque.
bool MultiplyPixels(SDL_Surface* argb, SDL_Color mod);
// Texture from an ARGB8888 surface (not freed): blending on unless `opaque`, linear scaling.
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque);

} // namespace eng
