// The window mode: real SDL events through the app's event pump (dummy video driver), and the built
// binary's behaviour without a display or a sound device.

#include "AppTestSupport.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/FrontendKeys.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/sdl/SdlApp.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/StartScene.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;
namespace N = StartSceneNames;
using namespace apptest;

namespace {

class Window : public ::testing::Test {
  protected:
    Window() {
        tmp_ = fs::temp_directory_path() /
               ("tf-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(getpid()));
        fs::remove_all(tmp_);
        fs::create_directories(tmp_);
    }
    ~Window() override {
        fs::remove_all(tmp_);
        fs::remove_all(tmp_.string() + "-cloud");
    }
    fs::path tmp_;
};

void PushMouse(Uint32 type, eng::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST_F(Window, ClicksInTheWindowGoThroughTheFirstLaunchAndPlayIntoTheBattle) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    GameBoot boot(tmp_);
    {
        eng::HeadlessEngine world; // the app steps it with real frame times
        RegisterGameScenes(world.scenes());
        eng::SdlAppOptions options;
        options.window.hidden = true;
        options.backgroundFps = 60; // hidden, yet paced like a window in front: 60 frames a second
        std::unique_ptr<eng::SdlApp> app = eng::SdlApp::Open(world.engine(), options);
        ASSERT_NE(app, nullptr);
        world.scenes().LoadSceneNow(0);

        const auto frames = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
                ASSERT_TRUE(app->Frame());
        };
        // A click at the window point over the centre of the named object.
        const auto click = [&](const std::string& name) {
            eng::GameObject* go = world.engine().FindByName(name);
            ASSERT_NE(go, nullptr) << name << " is not on screen";
            const eng::UiRect r = eng::UiSystem::WorldRect(go);
            const eng::Letterbox box = app->window().CurrentLetterbox();
            const eng::Vec2 px = box.CanvasToPixel({r.x + r.w / 2, r.y + r.h / 2});
            const eng::Vec2 at{px.x / box.windowScaleX, px.y / box.windowScaleY};
            PushMouse(SDL_MOUSEBUTTONDOWN, at);
            PushMouse(SDL_MOUSEBUTTONUP, at);
            frames(0.3);
        };

        frames(1.2); // the fade-in
        // Each tap brings the tapped name to the middle, the next one comes into view.
        for (const char* entry : {"1", "2", "3"})
            click(std::string(N::kLanguagePrefix) + entry);
        click(N::kConfirm);
        EXPECT_EQ(InventorySaver::inv->GetInt(CoreKeys::Languague, -1), 3);
        click(N::kAccept);
        click(N::kAgree);
        EXPECT_TRUE(InventorySaver::inv->GetBool(FrontendKeys::GdprCompliance, false));
        click(N::kPlay);
        click(N::kGuideNo);
        frames(0.7); // the fade-out
        EXPECT_EQ(world.scenes().ActiveSceneIndex(), 1);
        world.engine().SendApplicationQuit();
    }
    // What the scene change saved is in the store on disk.
    eng::SqlitePrefs prefs(tmp_ / eng::SqlitePrefs::FileName);
    EXPECT_TRUE(prefs.HasKey(InventorySaver::kRecordKey));
}

TEST_F(Window, WithoutADisplayTheGameSaysWhatToDoInOneLine) {
    ASSERT_FALSE(Bin().empty()) << "TAPFORGE_BIN is not set";
    const Outcome o = RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                              "--data-dir '" + (tmp_ / "data").string() + "'", tmp_);
    EXPECT_NE(o.rc, 0);
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "more than one line: " << o.err;
}

TEST_F(Window, WithoutASoundDeviceTheGamePlaysSilentlyAndSavesWhenClosed) {
    // SIGTERM closes the window the way the window manager's close button does.
    const Outcome o =
        RunGame("env SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=no-such-driver "
                "timeout --preserve-status -s TERM 5",
                "--data-dir '" + (tmp_ / "data").string() + "'", tmp_);
    EXPECT_EQ(o.rc, 0) << o.err;
    EXPECT_NE(o.err.find("no sound device"), std::string::npos) << o.err;
    eng::SqlitePrefs prefs(tmp_ / "data" / eng::SqlitePrefs::FileName);
    EXPECT_TRUE(prefs.HasKey(InventorySaver::kRecordKey)) << "closing the window did not save";
}

} // namespace
