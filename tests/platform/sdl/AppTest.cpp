/*
 * Runs SdlApp and RenderScreenshot over a small UI scene in a headless engine, with SDL on its
 * dummy drivers. The fixture builds the scene and runs one engine frame before a test opens an app
 * on the same engine. Tests push SDL events, which wait in SDL's queue until the next app Frame,
 * and then read the results from the click and quit counters, the count of drawn frames, the last
 * draw list or a saved picture. Positions in events are window points, while the scene is laid out
 * in canvas units 1080 wide.
 */
#include "platform/engine/EngineAll.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/sdl/SdlApp.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

#include "SdlTestSupport.hpp"
#include "tests/platform/services/TempDir.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

using namespace eng;

namespace {

struct QuitProbe : Component {
    // Points at the fixture's counter. It has to be set before the engine quits, as the callback
    // does not test for null.
    int* quits = nullptr;
    void OnApplicationQuit() override { ++*quits; }
};

// A canvas with a red half-screen panel on top and a blue button below it.
class App : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { UseDummySdlDrivers(); }
    App() {
        EventSystem::Reset();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("Panel", canvas);
        panel->AddComponent<RectTransform>()->Place({0, 0}, {1080, 960}, {0, 0});
        panel->AddComponent<Image>()->color = {1, 0, 0, 1};
        GameObject* button = GameObject::Create("Button", canvas);
        // Covers canvas x 340 to 740 and y 1200 to 1400, so its centre is (540, 1300), clear of
        // the panel, which ends at y 960.
        button->AddComponent<RectTransform>()->Place({0, 0}, {400, 200}, {340, 1200});
        button->AddComponent<Image>()->color = {0, 0, 1, 1};
        button->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        canvas->AddComponent<QuitProbe>()->quits = &quits;
        // The screenshot test runs no frame of its own, so the scene goes through one here.
        world.Frame();
    }
    HeadlessEngine world;
    int clicks = 0;
    int quits = 0;
};

// Queues a left-button event at a window point, not a canvas point. SDL copies the event, so the
// local may go out of scope; nothing reacts until the app's next Frame.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
}

} // namespace

TEST_F(App, ScreenshotDrawsTheLiveUi) {
    const TempDir tmp("tapforge-sdl");
    const auto path = tmp.path() / "shot.png";
    std::string error;
    ASSERT_TRUE(RenderScreenshot(world.engine(), 270, 480, path.string(), &error)) << error;
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    ASSERT_NE(raw, nullptr);
    // Converted to one known 32-bit layout, so the pixel reads below do not depend on the format
    // the PNG was loaded in.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the assertion, which would leave the test early and leak it.
    SDL_FreeSurface(raw);
    ASSERT_NE(shot, nullptr);
    const auto at = [&](int x, int y) {
        // pitch is in bytes, so a quarter of it is the row length in pixels: with a pitch of 1080,
        // (135, 325) is index 325 * 270 + 135 = 87885. The mask drops alpha and leaves RRGGBB.
        return static_cast<Uint32*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFFFFFFu;
    };
    EXPECT_EQ(at(10, 10), 0xFF0000u);   // panel
    EXPECT_EQ(at(135, 325), 0x0000FFu); // button (canvas 540,1300 at a quarter scale)
    SDL_FreeSurface(shot);

    // The folder does not exist, so saving has to fail, and the message has to name the path.
    EXPECT_FALSE(RenderScreenshot(world.engine(), 270, 480, "/nonexistent-dir/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST_F(App, ClicksInTheWindowReachButtonsAndClosingQuits) {
    SdlAppOptions options;
    options.window.hidden = true;
    options.window.vsync = false;
    options.audio = false;
    options.maxFps = 0;
    auto app = SdlApp::Open(world.engine(), options);
    ASSERT_NE(app, nullptr);

    // Window 540x960 shows the canvas at half size: the button's centre (540, 1300) is at (270, 650).
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 650);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 650);
    // One Frame takes both queued events, so a press and release that arrive together still make a
    // click.
    EXPECT_TRUE(app->Frame());
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(app->lastFrame().size(), 0u);

    // Pressing the panel and releasing on the button is no click.
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 100);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 650);
    EXPECT_TRUE(app->Frame());
    EXPECT_EQ(clicks, 1);

    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    // Frame returns false once the quit event is handled, and by then the components have had
    // OnApplicationQuit exactly once.
    EXPECT_FALSE(app->Frame());
    EXPECT_EQ(quits, 1);
}

TEST_F(App, AScreenAtRestIsNotDrawnAgain) {
    SdlAppOptions options;
    options.window.hidden = true;
    options.audio = false;
    options.maxFps = 0;
    auto app = SdlApp::Open(world.engine(), options);
    ASSERT_NE(app, nullptr);
    GameObject* canvas = FindByName("Canvas");
    GameObject* label = GameObject::Create("Label", canvas);
    label->AddComponent<RectTransform>()->Place({0, 0}, {400, 100}, {100, 1500});
    auto* text = label->AddComponent<Text>("12");

    ASSERT_TRUE(app->Frame());
    const long long first = app->framesDrawn();
    EXPECT_EQ(first, 1);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(app->Frame());
    // framesDrawn counts pictures drawn, not calls: six Frames so far, one drawing.
    EXPECT_EQ(app->framesDrawn(), first);

    // A counter that changes is drawn; the same picture from new objects is not.
    text->text = "13";
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(app->framesDrawn(), first + 1);
    // The replacement has the same rectangle and text but is another object, so only the source of
    // its draw command differs.
    world.engine().Destroy(label);
    GameObject* again = GameObject::Create("Label", canvas);
    again->AddComponent<RectTransform>()->Place({0, 0}, {400, 100}, {100, 1500});
    again->AddComponent<Text>("13");
    ASSERT_TRUE(app->Frame());
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(app->framesDrawn(), first + 1);
    ASSERT_NE(app->lastFrame().FindText("13"), nullptr);
    // The draw list is renewed even when drawing is skipped. Otherwise its source would still
    // point at the destroyed label.
    EXPECT_EQ(app->lastFrame().FindText("13")->source, again);

    // Uncovered or resized, the window is drawn again though nothing changed.
    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&expose);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(app->framesDrawn(), first + 2);
    // Two frames follow but only one more drawing is expected: the resize is drawn once, and then
    // the screen is at rest again.
    SDL_SetWindowSize(app->window().window(), 600, 1000);
    ASSERT_TRUE(app->Frame());
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(app->framesDrawn(), first + 3);
}

TEST_F(App, InTheBackgroundFramesAreFewAndTheGameClockKeepsRealTime) {
    SdlAppOptions options;
    options.window.hidden = true; // hidden: the background rate
    options.audio = false;
    auto app = SdlApp::Open(world.engine(), options);
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->Frame()); // the clock starts here
    const double gameStart = world.engine().time().time;
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(app->Frame());
    // The counters are subtracted as integers first, and the difference over the frequency gives
    // seconds.
    const double real = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    // The nominal wait is 4 * 0.1 = 0.4 s; the lower bound leaves some slack for timer error.
    EXPECT_GE(real, 0.35); // 4 frames at 10 a second, the last one's wait included
    EXPECT_TRUE(app->pacer().background());
    // Each frame hands the engine the real time since the one before: no slowing, no jump.
    const double game = world.engine().time().time - gameStart;
    EXPECT_NEAR(game, 0.4, 0.05);
}

TEST_F(App, ATallWindowGrowsTheCanvasAndATapAtItsBottomEdgeLands) {
    SdlAppOptions options;
    options.window.hidden = true;
    options.window.width = 540;
    options.window.height = 1200; // a 20:9 phone's shape
    options.audio = false;
    options.maxFps = 0;
    auto app = SdlApp::Open(world.engine(), options);
    ASSERT_NE(app, nullptr);
    GameObject* bar = GameObject::Create("BottomBar", FindByName("Canvas"));
    auto* rt = bar->AddComponent<RectTransform>();
    // Anchors and pivot all at the bottom centre keep the bar's lower edge on the canvas's lower
    // edge, whatever the height. On a canvas 2400 high its top is 2400 - 100 = 2300, and its left
    // is 540 - 540 = 0.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1.0f};
    rt->sizeDelta = {1080, 100};
    bar->AddComponent<Image>();
    int taps = 0;
    bar->AddComponent<Button>()->onClick.AddListener([&] { ++taps; });
    ASSERT_TRUE(app->Frame());
    // The 540 pixel width shows 1080 units, a scale of 0.5, so 1200 pixels of height show 2400
    // units.
    EXPECT_FLOAT_EQ(world.engine().canvasHeight(), 2400.0f);
    EXPECT_EQ(UiSystem::WorldRect(bar), (UiRect{0, 2300, 1080, 100}));
    const Letterbox box = app->window().CurrentLetterbox();
    EXPECT_FLOAT_EQ(box.scale, 0.5f);
    EXPECT_FLOAT_EQ(box.offsetY, 0.0f); // no bars: the canvas fills the window

    // Ten window pixels above the bottom edge: canvas y 2380, on the bar.
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 1190);
    PushMouse(SDL_MOUSEBUTTONUP, 270, 1190);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(taps, 1);
    // The bar is drawn at the window's bottom edge.
    const DrawCommand* drawn = nullptr;
    for (const DrawCommand& c : app->lastFrame().commands())
        if (c.source == bar) drawn = &c;
    ASSERT_NE(drawn, nullptr);
    // Top 2300 * 0.5 = 1150 plus height 50 gives 1200, the window's full height.
    EXPECT_EQ(box.ToPixels(drawn->rect).y + box.ToPixels(drawn->rect).h, 1200);

    // Turned to landscape: a centred 1080 x 1920 column with bars at the sides.
    SDL_SetWindowSize(app->window().window(), 1200, 540);
    ASSERT_TRUE(app->Frame());
    // Here the height limits the scale: 540 / 1920 = 0.28125. The column is about 304 pixels wide,
    // which leaves about 448 on each side.
    EXPECT_FLOAT_EQ(world.engine().canvasHeight(), 1920.0f);
    const Letterbox wide = app->window().CurrentLetterbox();
    EXPECT_GT(wide.offsetX, 0.0f);
    EXPECT_FLOAT_EQ(wide.offsetY, 0.0f);
    EXPECT_EQ(UiSystem::WorldRect(bar), (UiRect{0, 1820, 1080, 100}));
}

TEST_F(App, F12SavesADatedPictureInTheFolderAndSaysWhereOrWhy) {
    SdlAppOptions options;
    options.window.hidden = true;
    options.audio = false;
    options.maxFps = 0;
    auto app = SdlApp::Open(world.engine(), options);
    ASSERT_NE(app, nullptr);
    // The process id keeps test processes that run side by side apart, and remove_all clears what
    // an earlier process with the same id may have left.
    const auto root = std::filesystem::temp_directory_path() / ("tf-f12-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    app->screenshotFolder = root / "data" / "screenshots"; // made on the first picture
    std::vector<std::pair<bool, std::filesystem::path>> reports;
    std::string why;
    // Called for failures as well as successes; why holds only the latest report's error.
    app->onScreenshot = [&](bool saved, const std::filesystem::path& path, const std::string& error) {
        reports.emplace_back(saved, path);
        why = error;
    };
    // A failed ASSERT in here returns from the lambda only, not from the test, so the number of
    // reports is asserted separately before they are indexed.
    const auto f12 = [&] {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F12;
        SDL_PushEvent(&key);
        ASSERT_TRUE(app->Frame());
    };
    ASSERT_TRUE(app->Frame());
    f12();
    f12(); // the same second: a second name, nothing overwritten
    ASSERT_EQ(reports.size(), 2u);
    // Read after both pictures were saved, so the expected names match only while the clock stays
    // within the same second.
    const DateTime now = world.clock().LocalNow();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "tapforge-%04d-%02d-%02d-%02d%02d%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    EXPECT_TRUE(reports[0].first);
    EXPECT_EQ(reports[0].second, root / "data" / "screenshots" / (std::string(stamp) + ".png"));
    EXPECT_EQ(reports[1].second, root / "data" / "screenshots" / (std::string(stamp) + "-2.png"));
    // Loads the second file to show that it is a whole picture at the window's default size, not
    // just a reserved name.
    SDL_Surface* shot = IMG_Load(reports[1].second.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);

    // A file where the folder should be: nothing saved, and the report says why.
    app->screenshotFolder = root / "blocked";
    // The temporary stream closes at the end of this statement, so the file is on disk before F12
    // is pressed.
    std::ofstream(root / "blocked") << "not a folder";
    f12();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FALSE(reports[2].first);
    EXPECT_NE(why.find("blocked"), std::string::npos) << why;
    std::filesystem::remove_all(root);
}
