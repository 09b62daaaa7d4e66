#include "platform/sdl/SoftBlit.hpp"

#include "platform/sdl/SoftBlitRows.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

#if defined(__SSE2__)
struct Sse2 {
    using R = __m128i;
    static constexpr int kPixels = 4;
    static R Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const R*>(p)); }
    static void Store(std::uint32_t* p, R v) { _mm_storeu_si128(reinterpret_cast<R*>(p), v); }
    static R Zero() { return _mm_setzero_si128(); }
    static R Set32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static R Set16(std::uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static R Lanes(short b, short g, short r, short a) { return _mm_setr_epi16(b, g, r, a, b, g, r, a); }
    static R Lo(R v, R zero) { return _mm_unpacklo_epi8(v, zero); }
    static R Hi(R v, R zero) { return _mm_unpackhi_epi8(v, zero); }
    static R Pack(R lo, R hi) { return _mm_packus_epi16(lo, hi); }
    static R Add(R a, R b) { return _mm_add_epi16(a, b); }
    static R Sub(R a, R b) { return _mm_sub_epi16(a, b); }
    static R Mul(R a, R b) { return _mm_mullo_epi16(a, b); }
    static R Shr8(R a) { return _mm_srli_epi16(a, 8); }
    static R Or(R a, R b) { return _mm_or_si128(a, b); }
    static R And(R a, R b) { return _mm_and_si128(a, b); }
    static R Alpha(R px) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }
    static bool AllEq32(R a, R b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xffff; }
};
#endif

bool HasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

void FillRow(std::uint32_t* d, int n, std::uint32_t colour, std::uint32_t a) {
    int i = 0;
    if (HasAvx2()) i = SoftBlitFillRowAvx2(d, n, colour, a);
#if defined(__SSE2__)
    i += FillRowV<Sse2>(d + i, n - i, colour, a);
#endif
    for (; i < n; ++i)
        d[i] = Over(colour, d[i], a);
}

void CopyRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
    if (HasAvx2()) i = SoftBlitCopyRowAvx2(d, s, n);
#if defined(__SSE2__)
    i += CopyRowV<Sse2>(d + i, s + i, n - i);
#endif
    for (; i < n; ++i) {
        const std::uint32_t a = s[i] >> 24;
        if (a != 0) d[i] = a == 255 ? s[i] : Over(s[i], d[i], a);
    }
}

// The part of r inside both clip and the surface.
SDL_Rect Clipped(const SDL_Surface* s, const SDL_Rect& r, const SDL_Rect& clip) {
    const SDL_Rect whole{0, 0, s->w, s->h};
    SDL_Rect a{0, 0, 0, 0}, b{0, 0, 0, 0};
    if (!SDL_IntersectRect(&r, &clip, &a) || !SDL_IntersectRect(&a, &whole, &b)) return {0, 0, 0, 0};
    return b;
}

std::uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}
const std::uint32_t* Row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
}

} // namespace

bool SoftBlit::Supports(const SDL_Surface* target) {
    if (!target || !target->pixels || SDL_MUSTLOCK(target)) return false;
    const Uint32 f = target->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

void SoftBlit::Fill(SDL_Surface* target, SDL_Rect area, const SDL_Rect& clip, SDL_Color c) {
    if (c.a == 0) return;
    const SDL_Rect r = Clipped(target, area, clip);
    if (r.w <= 0 || r.h <= 0) return;
    const std::uint32_t colour = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::uint32_t* d = Row(target, y) + r.x;
        if (c.a == 255)
            std::fill(d, d + r.w, colour | 0xff000000u);
        else
            FillRow(d, r.w, colour, c.a);
    }
}

void SoftBlit::Copy(SDL_Surface* target, const SDL_Surface* src, const SDL_Rect& srcRect, int x, int y,
                    const SDL_Rect& clip, bool opaque) {
    if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    // The source part that exists, placed at (x, y).
    const SDL_Rect whole{0, 0, src->w, src->h};
    SDL_Rect part{0, 0, 0, 0};
    if (!SDL_IntersectRect(&srcRect, &whole, &part)) return;
    const SDL_Rect placed{x + part.x - srcRect.x, y + part.y - srcRect.y, part.w, part.h};
    const SDL_Rect r = Clipped(target, placed, clip);
    if (r.w <= 0 || r.h <= 0) return;
    const int sx = part.x + (r.x - placed.x), sy = part.y + (r.y - placed.y);
    for (int row = 0; row < r.h; ++row) {
        std::uint32_t* d = Row(target, r.y + row) + r.x;
        const std::uint32_t* s = Row(src, sy + row) + sx;
        if (opaque)
            std::memcpy(d, s, static_cast<std::size_t>(r.w) * 4);
        else
            CopyRow(d, s, r.w);
    }
}

void SoftBlit::CopyTinted(SDL_Surface* target, const SDL_Surface* src, int x, int y, const SDL_Rect& clip,
                          SDL_Color tint) {
    if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || tint.a == 0) return;
    const SDL_Rect r = Clipped(target, {x, y, src->w, src->h}, clip);
    if (r.w <= 0 || r.h <= 0) return;
    const int sx = r.x - x, sy = r.y - y;
    const std::uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    for (int row = 0; row < r.h; ++row) {
        std::uint32_t* d = Row(target, r.y + row) + r.x;
        const std::uint32_t* s = Row(src, sy + row) + sx;
        for (int i = 0; i < r.w; ++i) {
            const std::uint32_t p = s[i];
            const std::uint32_t a = Div255((p >> 24) * ta);
            if (a == 0) continue;
            const std::uint32_t c = (Div255(((p >> 16) & 255) * tr) << 16) |
                                    (Div255(((p >> 8) & 255) * tg) << 8) | Div255((p & 255) * tb);
            d[i] = Over(c, d[i], a);
        }
    }
}

} // namespace eng
