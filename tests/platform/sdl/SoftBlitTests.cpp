#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SoftBlit.hpp"

#include "SdlTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

using namespace eng;

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Make(int w, int h, std::uint32_t seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        px[i] = seed;
    }
    return s;
}

// Largest difference of any channel between two surfaces of one size.
int MaxDifference(const SDL_Surface* a, const SDL_Surface* b, bool withAlpha) {
    int worst = 0;
    const auto* pa = static_cast<const std::uint32_t*>(a->pixels);
    const auto* pb = static_cast<const std::uint32_t*>(b->pixels);
    for (int i = 0; i < a->w * a->h; ++i)
        for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8)
            worst = std::max(worst, std::abs(static_cast<int>((pa[i] >> shift) & 255) -
                                             static_cast<int>((pb[i] >> shift) & 255)));
    return worst;
}

// Straight-alpha "over" in exact arithmetic: what each blended pixel should be, colour and alpha.
std::uint32_t Reference(std::uint32_t src, std::uint32_t dst, int a) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double s = shift == 24 ? 255.0 : static_cast<double>((src >> shift) & 255);
        const double d = static_cast<double>((dst >> shift) & 255);
        const double v = (s * a + d * (255 - a)) / 255.0;
        out |= static_cast<std::uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

// Draws `list` twice into w x h surfaces: once by the renderer itself, once through SDL's drawing.
std::pair<Surface, Surface> DrawDirectAndThroughSdl(const DrawList& list, int w, int h) {
    Surface a(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    Surface b(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* ra = SDL_CreateSoftwareRenderer(a.get());
    SDL_Renderer* rb = SDL_CreateSoftwareRenderer(b.get());
    {
        SdlRenderer direct(ra), throughSdl(rb);
        direct.SetTargetSurface(a.get());
        direct.Draw(list);
        throughSdl.Draw(list);
        SDL_RenderFlush(ra);
        SDL_RenderFlush(rb);
    }
    SDL_DestroyRenderer(ra);
    SDL_DestroyRenderer(rb);
    return {std::move(a), std::move(b)};
}

int ChannelGap(std::uint32_t x, std::uint32_t y) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(
            worst, std::abs(static_cast<int>((x >> shift) & 255) - static_cast<int>((y >> shift) & 255)));
    return worst;
}

} // namespace

// Every alpha and colour, rows of every length the vector loops split differently (tails of 1..7 pixels),
// clipped, with runs of clear and opaque pixels that take the shortcuts: each pixel is the exact blend to
// within one step, and nothing outside the clip changes.
TEST(SoftBlit, BlendsExactlyInsideTheClipAndNothingOutside) {
    for (int w : {1, 3, 4, 7, 8, 9, 15, 16, 17, 61}) {
        SCOPED_TRACE(w);
        const Surface src = Make(w, 7, 11u + static_cast<std::uint32_t>(w));
        auto* sp = static_cast<std::uint32_t*>(src->pixels);
        for (int x = 0; x < w; ++x) {
            sp[x] &= 0x00ffffffu;
            sp[w + x] |= 0xff000000u;
        }
        const Surface before = Make(w + 6, 11, 5);
        Surface out = Make(w + 6, 11, 5);
        const SDL_Rect clip{3, 2, w + 4, 7};
        SoftBlit::Copy(out.get(), src.get(), {0, 0, w, 7}, 2, 3, clip, false);
        const SDL_Color c{200, 40, 90, 77};
        const SDL_Rect fill{-3, 8, w + 4, 20}; // partly off the surface
        SoftBlit::Fill(out.get(), fill, {0, 0, 1000, 1000}, c);
        const std::uint32_t colour = 0xff000000u | (200u << 16) | (40u << 8) | 90u;

        const auto* was = static_cast<const std::uint32_t*>(before->pixels);
        const auto* now = static_cast<const std::uint32_t*>(out->pixels);
        int worst = 0, changedOutside = 0;
        for (int y = 0; y < out->h; ++y)
            for (int x = 0; x < out->w; ++x) {
                std::uint32_t want = was[y * out->w + x];
                const bool copied = x >= 2 && x < 2 + w && y >= 3 && y < 10 && x >= clip.x &&
                                    x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                if (copied) {
                    const std::uint32_t s = sp[(y - 3) * w + (x - 2)];
                    if (s >> 24) want = Reference(s, want, static_cast<int>(s >> 24));
                }
                const bool filled = x < fill.x + fill.w && y >= fill.y;
                if (filled) want = Reference(colour, want, c.a);
                const int gap = ChannelGap(now[y * out->w + x], want);
                worst = std::max(worst, gap);
                if (!copied && !filled && gap != 0) ++changedOutside;
            }
        EXPECT_LE(worst, 1);
        EXPECT_EQ(changedOutside, 0);
    }
}

// The renderer drawing into its surface itself gives the picture SDL's own drawing gives.
TEST(SoftBlit, RendererDrawsTheSamePictureDirectAndThroughSdl) {
    UseDummySdlDrivers();
    DrawList list;
    list.FillRect({0, 0, 1080, 1920}, {0.1f, 0.3f, 0.5f, 1});
    list.Image("ui/gradient-v", {0, 0, 1080, 900}, {0.8f, 0.6f, 0.4f, 1});
    list.Image("ui/circle", {100, 200, 700, 700}, {1, 1, 0.9f, 0.3f});
    list.FillRect({50, 1000, 900, 400}, {1, 1, 1, 0.45f}, 60);
    list.PushClip({0, 1100, 1080, 200});
    list.Image("ui/rounded", {200, 1000, 500, 500}, {0.2f, 0.9f, 0.3f, 0.8f});
    list.PopClip();
    list.FillRect({0, 0, 1080, 1920}, {0, 0, 0, 0.5f});
    const auto [a, b] = DrawDirectAndThroughSdl(list, 270, 480);
    // SDL rounds its blends more coarsely than the direct drawing: a few steps apart at most.
    EXPECT_LE(MaxDifference(a.get(), b.get(), false), 4);
}

// Particles take their own colour from a white sprite, drawn straight into the surface or through SDL.
TEST(SoftBlit, ParticlesTakeTheirColourDirectAndThroughSdl) {
    UseDummySdlDrivers();
    DrawList list;
    list.FillRect({0, 0, 1080, 1920}, {0, 0, 0, 1});
    list.Particle("ui/circle", {100, 100, 200, 200}, {1, 0, 0, 0.5f});
    list.Particle("ui/white", {600, 100, 200, 200}, {0, 1, 0, 1});
    list.Particle("ui/circle", {100, 600, 200, 200}, {0.2f, 0.4f, 1, 1});
    list.Particle("ui/circle", {600, 600, 200, 200}, {1, 1, 1, 0}); // invisible
    const auto [a, b] = DrawDirectAndThroughSdl(list, 540, 960);
    for (SDL_Surface* s : {a.get(), b.get()}) {
        const auto px = [s](int x, int y) {
            return static_cast<const std::uint32_t*>(s->pixels)[y * s->w + x];
        };
        // Canvas centre (200, 200) is pixel (100, 100): half red over black.
        EXPECT_LE(ChannelGap(px(100, 100), 0xff800000u), 2);
        EXPECT_LE(ChannelGap(px(350, 100), 0xff00ff00u), 1);
        EXPECT_LE(ChannelGap(px(100, 350), 0xff3366ffu), 2);
        EXPECT_EQ(px(350, 350) & 0xffffffu, 0u);
        EXPECT_EQ(px(55, 55) & 0xffffffu, 0u) << "the disc's corner stays clear";
    }
}
