#include "platform/sdl/Letterbox.hpp"
#include "platform/sdl/SdlOffscreen.hpp"

#include "SdlTestSupport.hpp"
#include "tests/platform/services/TempDir.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace eng;

namespace {

bool Near(SDL_Color c, int r, int g, int b, int tol = 3) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}

::testing::AssertionResult IsColour(SDL_Color c, int r, int g, int b) {
    if (Near(c, r, g, b)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(c.r) << "," << int(c.g) << "," << int(c.b)
                                         << "), want (" << r << "," << g << "," << b << ")";
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// 540x960 output: canvas scale 0.5, no bars, so canvas point (x, y) is pixel (x/2, y/2).
class Renderer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { UseDummySdlDrivers(); }
    void SetUp() override {
        ASSERT_TRUE(screen.ok()) << screen.error();
        screen.renderer().SetBackground({0, 0, 0, 255}, {40, 40, 40, 255});
    }
    SDL_Color At(float canvasX, float canvasY) {
        return screen.PixelAt(static_cast<int>(canvasX / 2), static_cast<int>(canvasY / 2));
    }
    SdlOffscreen screen{540, 960};
    DrawList list;
};

} // namespace

TEST(LetterboxMapping, FitsTheCanvasAndMapsWindowPointsBack) {
    struct Case {
        int outW, outH, winW, winH;
        Vec2 window;   // a window point
        Vec2 canvas;   // where it lands on the canvas
        SDL_Rect area; // the canvas on the output
        float canvasHeight;
    };
    const Case cases[] = {
        {540, 960, 540, 960, {270, 480}, {540, 960}, {0, 0, 540, 960}, 1920},
        // Wider than 9:16: the 1920 column, bars left and right.
        {1000, 960, 1000, 960, {230, 0}, {0, 0}, {230, 0, 540, 960}, 1920},
        // Taller: the canvas grows to the window's shape and fills it.
        {540, 1160, 540, 1160, {0, 1060}, {0, 2120}, {0, 0, 540, 1160}, 2320},
        {1080, 2400, 1080, 2400, {1079, 2399}, {1079, 2399}, {0, 0, 1080, 2400}, 2400},
        // Taller than the tallest canvas: bars above and below.
        {540, 1400, 540, 1400, {0, 1340}, {0, 2560}, {0, 60, 540, 1280}, 2560},
        // High DPI: twice the pixels of the window's points; events stay in points.
        {1080, 1920, 540, 960, {540, 960}, {1080, 1920}, {0, 0, 1080, 1920}, 1920},
        {1080, 2400, 540, 1200, {270, 1190}, {540, 2380}, {0, 0, 1080, 2400}, 2400},
    };
    for (const Case& c : cases) {
        const Letterbox lb = Letterbox::Fit(c.outW, c.outH, c.winW, c.winH);
        EXPECT_FLOAT_EQ(lb.canvasHeight, c.canvasHeight) << c.outW << "x" << c.outH;
        const Vec2 p = lb.WindowToCanvas(c.window);
        EXPECT_NEAR(p.x, c.canvas.x, 0.01f) << c.outW << "x" << c.outH;
        EXPECT_NEAR(p.y, c.canvas.y, 0.01f) << c.outW << "x" << c.outH;
        const SDL_Rect a = lb.CanvasArea();
        EXPECT_EQ(std::tie(a.x, a.y, a.w, a.h), std::tie(c.area.x, c.area.y, c.area.w, c.area.h));
    }
    const Letterbox lb = Letterbox::Fit(1000, 960);
    EXPECT_FALSE(lb.InsideCanvas(lb.PixelToCanvas({100, 400}))); // on the left bar
    // Rectangles that touch on the canvas touch on screen, whatever the rounding.
    const Letterbox odd = Letterbox::Fit(333, 700);
    const SDL_Rect left = odd.ToPixels({0, 0, 101.3f, 50});
    const SDL_Rect right = odd.ToPixels({101.3f, 0, 200, 50});
    EXPECT_EQ(left.x + left.w, right.x);
}

TEST_F(Renderer, DrawsRectsTextAndBars) {
    list.FillRect({100, 100, 600, 400}, kRed);
    list.Text("Gold", {100, 100, 600, 400}, 120, Color::White(), TextAnchor::MiddleCenter);
    screen.Render(list);

    EXPECT_TRUE(IsColour(At(120, 120), 255, 0, 0)); // inside the rect, away from the text
    EXPECT_TRUE(IsColour(At(800, 800), 0, 0, 0));   // canvas background
    int white = 0;
    for (int y = 100; y < 500; y += 2)
        for (int x = 100; x < 700; x += 2)
            if (Near(At(x, y), 255, 255, 255, 10)) ++white;
    EXPECT_GT(white, 50); // the glyphs are there, drawn white over red
    // Text is centred: no ink in the left quarter of the rect.
    for (int y = 100; y < 500; y += 4)
        EXPECT_TRUE(IsColour(At(110, y), 255, 0, 0)) << y;

    // The same list on a wider output keeps the picture in the middle between bars.
    SdlOffscreen wide(1000, 960);
    wide.renderer().SetBackground({0, 0, 0, 255}, {40, 40, 40, 255});
    wide.Render(list);
    EXPECT_TRUE(IsColour(wide.PixelAt(10, 480), 40, 40, 40));
    EXPECT_TRUE(IsColour(wide.PixelAt(230 + 60, 60), 255, 0, 0));
}

TEST_F(Renderer, TextAlignmentPlacesTheBlockInTheRect) {
    struct Case {
        TextAnchor anchor;
        bool inkLeftTop;
        bool inkRightBottom;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, true, false}, {TextAnchor::LowerRight, false, true}};
    for (const Case& c : cases) {
        list.Clear();
        list.Text("Ab", {0, 0, 1080, 1920}, 100, Color::White(), c.anchor);
        screen.Render(list);
        const auto ink = [&](int x0, int y0) {
            for (int y = y0; y < y0 + 200; y += 2)
                for (int x = x0; x < x0 + 300; x += 2)
                    if (At(x, y).r > 128) return true;
            return false;
        };
        EXPECT_EQ(ink(0, 0), c.inkLeftTop) << static_cast<int>(c.anchor);
        EXPECT_EQ(ink(780, 1720), c.inkRightBottom) << static_cast<int>(c.anchor);
    }
}

TEST_F(Renderer, RoundedCornersClipAndFills) {
    list.FillRect({0, 0, 400, 400}, kRed, 100);
    list.PushClip({600, 0, 200, 200});
    list.FillRect({500, 0, 500, 500}, kBlue); // only its clipped part shows
    list.PopClip();
    list.PushClip({0, 1000, 10, 10});
    list.PushClip({500, 1500, 10, 10}); // disjoint with the outer clip: nothing at all
    list.FillRect({0, 1000, 1080, 920}, kBlue);
    list.PopClip();
    list.PopClip();
    DrawCommand& bar = list.Image("", {0, 600, 400, 100}, kRed);
    bar.filled = true;
    bar.fillAmount = 0.5f;
    DrawCommand& pie = list.Image("", {600, 600, 400, 400}, kBlue);
    pie.filled = true;
    pie.fillMethod = FillMethod::Radial360;
    pie.fillOrigin = FillOrigin::Top;
    pie.fillAmount = 0.25f;
    screen.Render(list);

    EXPECT_TRUE(IsColour(At(4, 4), 0, 0, 0));       // cut corner
    EXPECT_TRUE(IsColour(At(200, 4), 255, 0, 0));   // edge between corners
    EXPECT_TRUE(IsColour(At(200, 200), 255, 0, 0)); // middle
    EXPECT_TRUE(IsColour(At(700, 100), 0, 0, 255)); // inside the clip
    EXPECT_TRUE(IsColour(At(550, 100), 0, 0, 0));   // outside it
    EXPECT_TRUE(IsColour(At(700, 300), 0, 0, 0));
    EXPECT_TRUE(IsColour(At(2, 1002), 0, 0, 0)); // empty clip hid the rect
    EXPECT_TRUE(IsColour(At(502, 1502), 0, 0, 0));
    EXPECT_TRUE(IsColour(At(100, 650), 255, 0, 0)); // horizontal fill: left half
    EXPECT_TRUE(IsColour(At(300, 650), 0, 0, 0));
    EXPECT_TRUE(IsColour(At(900, 700), 0, 0, 255)); // radial quarter from 12 o'clock clockwise
    EXPECT_TRUE(IsColour(At(700, 700), 0, 0, 0));
    EXPECT_TRUE(IsColour(At(900, 900), 0, 0, 0));
    EXPECT_TRUE(IsColour(At(700, 900), 0, 0, 0));
}

TEST_F(Renderer, IconsLoadAndTakeTheirTint) {
    list.Image("coins", {0, 0, 512, 512}, kRed);
    DrawCommand& wide = list.Image("icons/coins.svg", {0, 1000, 1000, 200}, Color{0, 1, 0, 1});
    wide.preserveAspect = true;
    screen.Render(list);

    int red = 0;
    for (int y = 0; y < 512; y += 2)
        for (int x = 0; x < 512; x += 2) {
            const SDL_Color c = At(x, y);
            EXPECT_LE(c.g, 2);
            EXPECT_LE(c.b, 2);
            if (c.r > 200) ++red;
        }
    EXPECT_GT(red, 1000);
    // Aspect kept: a 200-high square in the middle of the 1000-wide rect, nothing at its ends.
    int greenOutside = 0, greenInside = 0;
    for (int y = 1000; y < 1200; y += 2) {
        for (int x = 0; x < 380; x += 4)
            greenOutside += At(x, y).g > 20;
        for (int x = 400; x < 600; x += 2)
            greenInside += At(x, y).g > 200;
    }
    EXPECT_EQ(greenOutside, 0);
    EXPECT_GT(greenInside, 100);

    SdlSpriteCache& sprites = screen.renderer().sprites();
    EXPECT_TRUE(sprites.Exists("coins"));
    EXPECT_TRUE(sprites.Exists("ui/circle"));
    EXPECT_EQ(sprites.Get("no-such-icon", 32, 32), nullptr);
    EXPECT_EQ(sprites.Get("../icons/coins", 32, 32), nullptr);
    EXPECT_EQ(SdlSpriteCache::IconFileName("../../etc/passwd"), "");
    // Sizes share a texture within a bucket and get a sharper one above it.
    EXPECT_EQ(sprites.Get("coins", 60, 60), sprites.Get("coins", 64, 40));
    EXPECT_NE(sprites.Get("coins", 64, 64), sprites.Get("coins", 65, 65));
}

TEST_F(Renderer, SamePictureEveryTimeAndPngRoundTrip) {
    list.FillRect({50, 50, 900, 300}, Color{0.2f, 0.6f, 0.3f, 0.8f}, 40);
    list.Image("sun", {100, 400, 300, 300}, Color{1, 0.8f, 0.2f, 1});
    list.Text("Привет नमस्ते Hello", {0, 800, 1080, 200}, 60, Color::White(), TextAnchor::MiddleCenter);
    screen.Render(list);
    const auto first = screen.ReadPixels();
    SdlOffscreen other(540, 960);
    other.renderer().SetBackground({0, 0, 0, 255}, {40, 40, 40, 255});
    other.Render(list);
    ASSERT_EQ(first.size(), 540u * 960u);
    EXPECT_TRUE(first == other.ReadPixels());

    const TempDir tmp("tapforge-sdl");
    const auto path = tmp.path() / "shot.png";
    ASSERT_TRUE(screen.SavePng(path.string())) << screen.error();
    SDL_Surface* back = IMG_Load(path.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 540);
    EXPECT_EQ(back->h, 960);
    SDL_FreeSurface(back);

    EXPECT_FALSE(screen.SavePng("/nonexistent-dir/shot.png"));
    EXPECT_FALSE(screen.error().empty());
    EXPECT_FALSE(SdlOffscreen(0, 10).ok());
}

TEST_F(Renderer, TranslucentFillsBlendOnceEvenAcrossTilesAndClips) {
    const Color base{0.2f, 0.4f, 0.6f, 1}; // (51, 102, 153)
    const Color halfWhite{1, 1, 1, 0.5f};
    list.FillRect({0, 0, 1080, 1920}, base);
    list.FillRect({0, 0, 1080, 1200}, halfWhite); // 540x600 pixels: several tiles each way
    list.PushClip({100, 1300, 300, 300});
    list.FillRect({0, 1200, 1080, 720}, halfWhite); // only the clipped square shows
    list.PopClip();
    screen.Render(list);

    for (int y : {0, 255, 256, 511, 512, 599})
        for (int x : {0, 255, 256, 511, 512, 539})
            EXPECT_TRUE(IsColour(screen.PixelAt(x, y), 153, 178, 204)) << x << "," << y;
    EXPECT_TRUE(IsColour(screen.PixelAt(270, 600), 51, 102, 153)); // just below the fill
    EXPECT_TRUE(IsColour(At(110, 1310), 153, 178, 204));           // inside the clip
    EXPECT_TRUE(IsColour(At(390, 1590), 153, 178, 204));
    EXPECT_TRUE(IsColour(At(90, 1310), 51, 102, 153)); // beside it
    EXPECT_TRUE(IsColour(At(110, 1610), 51, 102, 153));

    // A translucent rounded panel: the corner stays cut, and its pieces meet without a double-blended seam.
    list.Clear();
    list.FillRect({0, 0, 1080, 1920}, base);
    list.FillRect({100, 100, 800, 400}, halfWhite, 80);
    screen.Render(list);
    EXPECT_TRUE(IsColour(At(102, 102), 51, 102, 153));
    const Vec2 inside[] = {{500, 102}, {500, 300}, {102, 300}, {178, 300}, {182, 300},
                           {182, 182}, {150, 150}, {898, 300}, {850, 450}};
    for (Vec2 p : inside)
        EXPECT_TRUE(IsColour(At(p.x, p.y), 153, 178, 204)) << p.x << "," << p.y;
}

TEST_F(Renderer, ANewTintSizeOrColourIsDrawnAsSuch) {
    // Drawn pictures are kept by size and colour: a change must not bring back an old one.
    const auto inkBox = [&](int channel) {
        SDL_Rect box{10000, 10000, -1, -1};
        const std::vector<std::uint32_t> px = screen.ReadPixels();
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                const std::uint32_t v = px[static_cast<std::size_t>(y) * 540 + static_cast<std::size_t>(x)];
                if (((v >> (16 - 8 * channel)) & 255) < 200) continue;
                box.x = std::min(box.x, x);
                box.y = std::min(box.y, y);
                box.w = std::max(box.w, x);
                box.h = std::max(box.h, y);
            }
        return box; // x, y = top left; w, h = bottom right
    };
    list.Image("ui/circle", {0, 0, 400, 400}, kRed);
    screen.Render(list);
    const SDL_Rect red = inkBox(0);
    EXPECT_LE(red.w, 200);
    list.Clear();
    list.Image("ui/circle", {0, 0, 800, 800}, kBlue);
    screen.Render(list);
    EXPECT_EQ(inkBox(0).w, -1) << "the red disc came back";
    EXPECT_GE(inkBox(2).w, 390);
    list.Clear();
    list.Image("ui/circle", {0, 0, 800, 800}, kRed); // same size, new tint
    screen.Render(list);
    EXPECT_EQ(inkBox(2).w, -1) << "the blue disc came back";
    EXPECT_GE(inkBox(0).w, 390);

    for (const Color& c : {kRed, kBlue}) {
        list.Clear();
        list.Text("Gold", {0, 0, 1080, 400}, 200, c, TextAnchor::MiddleCenter);
        screen.Render(list);
        EXPECT_EQ(inkBox(c.r > 0 ? 2 : 0).w, -1) << "text kept its old colour";
        EXPECT_GT(inkBox(c.r > 0 ? 0 : 2).w, 0);
    }

    // Outlined text: the outline colour rings the glyphs, the fill stays inside.
    list.Clear();
    DrawCommand& t = list.Text("O", {0, 0, 1080, 960}, 400, kBlue, TextAnchor::MiddleCenter);
    t.outline = true;
    t.outlineColor = Color{0, 1, 0, 1};
    screen.Render(list);
    const SDL_Rect fill = inkBox(2), ring = inkBox(1);
    ASSERT_GT(fill.w, 0);
    ASSERT_GT(ring.w, 0);
    EXPECT_LT(ring.x, fill.x);
    EXPECT_GT(ring.w, fill.w);
}

TEST_F(Renderer, PictureFillsShowTheirFilledSide) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Vec2 filled, empty; // canvas points inside and outside the 30% that shows
    };
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {100, 500}, {900, 500}},
        {FillMethod::Horizontal, FillOrigin::Right, {900, 500}, {100, 500}},
        {FillMethod::Vertical, FillOrigin::Bottom, {500, 900}, {500, 100}},
        {FillMethod::Vertical, FillOrigin::Top, {500, 100}, {500, 900}},
    };
    for (const Case& c : cases) {
        list.Clear();
        DrawCommand& bar = list.Image("ui/gradient-v", {0, 0, 1000, 1000}, kRed);
        bar.filled = true;
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.fillAmount = 0.3f;
        screen.Render(list);
        SCOPED_TRACE(static_cast<int>(c.origin));
        EXPECT_GT(At(c.filled.x, c.filled.y).r, 120);
        EXPECT_TRUE(IsColour(At(c.empty.x, c.empty.y), 0, 0, 0));
    }
}
