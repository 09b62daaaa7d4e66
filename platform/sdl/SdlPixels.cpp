/*
 * Prepares ARGB8888 surfaces and turns them into textures: convert, stretch, multiply by a tint,
 * upload. MultiplyPixels reports whether the result is opaque, which is the flag TextureOf takes
 * to switch blending off.
 */
#include "platform/sdl/SdlPixels.hpp"

namespace eng {

SDL_Surface* ToArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The input is freed even when the conversion fails, so a caller must go on with the returned
    // pointer alone.
    SDL_FreeSurface(surface);
    return out;
}

SDL_Surface* StretchedCopy(SDL_Surface* src, int w, int h) {
    if (!src || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(src, &mode);
    // With blending off, alpha is copied as it is instead of being mixed with the empty target.
    // The source gets its own mode back afterwards.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    const int rc = src->w == w && src->h == h ? SDL_BlitSurface(src, nullptr, out, nullptr)
                                              : SDL_SoftStretchLinear(src, nullptr, out, nullptr);
    SDL_SetSurfaceBlendMode(src, mode);
    if (rc != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool MultiplyPixels(SDL_Surface* argb, SDL_Color mod) {
    if (!argb) return false;
    const Uint32 r = mod.r, g = mod.g, b = mod.b, a = mod.a;
    const bool identity = r == 255 && g == 255 && b == 255 && a == 255;
    bool opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            Uint32 p = row[x];
            if (!identity) {
                // Integer division rounds down: a channel of 200 with a mod of 128 gives 25600 /
                // 255 = 100.
                const Uint32 pa = ((p >> 24) * a) / 255, pr = (((p >> 16) & 255) * r) / 255,
                             pg = (((p >> 8) & 255) * g) / 255, pb = ((p & 255) * b) / 255;
                p = (pa << 24) | (pr << 16) | (pg << 8) | pb;
                row[x] = p;
            }
            // Tested after the multiply, so a translucent mod also counts against opacity.
            opaque = opaque && (p >> 24) == 255;
        }
    }
    SDL_UnlockSurface(argb);
    return opaque;
}

SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
    if (!surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (tex) {
        SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}

} // namespace eng
