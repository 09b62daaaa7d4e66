#pragma once
// The row loops of SoftBlit, written once over a vector type V and compiled for each instruction set
// (SoftBlit.cpp for SSE2, SoftBlitAvx2.cpp for AVX2). Internal to those two files: everything here has
// internal linkage, so the AVX2 build of a loop can never stand in for the other.
//
// V provides, on registers of V::kPixels 32-bit pixels: Load, Store, Zero, Set32, Set16, Lanes(a0..a3)
// (16-bit lanes, repeated per pixel), Lo/Hi (bytes of the low/high half of the pixels as 16-bit lanes),
// Pack (16-bit lanes back to bytes, saturating; inverse of Lo/Hi), Add, Sub, Mul, Shr8 (16-bit lanes),
// Or, And, Alpha (each pixel's alpha lane in all four of its lanes), AllEq32.

#include <cstdint>

namespace eng {
namespace {

// x / 255, rounded, for x in 0 .. 255 * 255.
constexpr std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// One pixel: src with alpha a (0..255) over dst; the result's alpha is a + dst alpha * (1 - a).
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
    const std::uint32_t na = 255 - a;
    const std::uint32_t r = Div255(((src >> 16) & 255) * a + ((dst >> 16) & 255) * na);
    const std::uint32_t g = Div255(((src >> 8) & 255) * a + ((dst >> 8) & 255) * na);
    const std::uint32_t b = Div255((src & 255) * a + (dst & 255) * na);
    const std::uint32_t al = Div255(255 * a + (dst >> 24) * na);
    return (al << 24) | (r << 16) | (g << 8) | b;
}

// (pre + dst * na) / 255 per lane; pre = src * a with 255 * a in the alpha lanes.
template <class V>
inline typename V::R Blend(typename V::R d, typename V::R preLo, typename V::R preHi, typename V::R naLo,
                           typename V::R naHi) {
    const auto zero = V::Zero();
    const auto k128 = V::Set16(128);
    auto lo = V::Add(V::Add(preLo, V::Mul(V::Lo(d, zero), naLo)), k128);
    auto hi = V::Add(V::Add(preHi, V::Mul(V::Hi(d, zero), naHi)), k128);
    lo = V::Shr8(V::Add(lo, V::Shr8(lo)));
    hi = V::Shr8(V::Add(hi, V::Shr8(hi)));
    return V::Pack(lo, hi);
}

// Colour (0x00RRGGBB) with alpha a over n pixels; returns how many it did (a multiple of kPixels).
template <class V> int FillRowV(std::uint32_t* d, int n, std::uint32_t colour, std::uint32_t a) {
    const auto zero = V::Zero();
    const auto pre =
        V::Mul(V::Lo(V::Set32(colour | 0xff000000u), zero), V::Set16(static_cast<std::uint16_t>(a)));
    const auto na = V::Set16(static_cast<std::uint16_t>(255 - a));
    int i = 0;
    for (; i + V::kPixels <= n; i += V::kPixels)
        V::Store(d + i, Blend<V>(V::Load(d + i), pre, pre, na, na));
    return i;
}

// Straight-alpha pixels s over d; returns how many it did. Clear runs are skipped, opaque runs copied.
template <class V> int CopyRowV(std::uint32_t* d, const std::uint32_t* s, int n) {
    const auto zero = V::Zero();
    const auto alphaMask = V::Set32(0xff000000u);
    const auto alphaLane = V::Lanes(0, 0, 0, 255);
    const auto k255 = V::Set16(255);
    int i = 0;
    for (; i + V::kPixels <= n; i += V::kPixels) {
        const auto sv = V::Load(s + i);
        const auto alpha = V::And(sv, alphaMask);
        if (V::AllEq32(alpha, zero)) continue;
        if (V::AllEq32(alpha, alphaMask)) {
            V::Store(d + i, sv);
            continue;
        }
        const auto sLo = V::Lo(sv, zero), sHi = V::Hi(sv, zero);
        const auto aLo = V::Alpha(sLo), aHi = V::Alpha(sHi);
        const auto preLo = V::Mul(V::Or(sLo, alphaLane), aLo);
        const auto preHi = V::Mul(V::Or(sHi, alphaLane), aHi);
        V::Store(d + i, Blend<V>(V::Load(d + i), preLo, preHi, V::Sub(k255, aLo), V::Sub(k255, aHi)));
    }
    return i;
}

} // namespace

// The AVX2 builds of the loops (SoftBlitAvx2.cpp); call only where the processor has AVX2.
int SoftBlitFillRowAvx2(std::uint32_t* d, int n, std::uint32_t colour, std::uint32_t a);
int SoftBlitCopyRowAvx2(std::uint32_t* d, const std::uint32_t* s, int n);

} // namespace eng
