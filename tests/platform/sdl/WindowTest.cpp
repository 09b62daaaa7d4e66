/*
 * Drives a hidden SdlWindow with hand-built SDL events and checks what reaches its callbacks.
 * Input goes straight into HandleEvent, and the fixture's onPointer handler appends to a shared
 * list, so the tests can compare the order of calls as well as their number. Quitting instead goes
 * through SDL's own queue, which PumpEvents reads.
 */
#include "platform/sdl/SdlWindow.hpp"

#include "SdlTestSupport.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

struct Seen {
    PointerPhase phase;
    Vec2 at;
};

class Window : public ::testing::Test {
  protected:
    // Runs once before the first SetUp, so the dummy drivers are in the environment before a
    // window is opened.
    static void SetUpTestSuite() { UseDummySdlDrivers(); }
    void SetUp() override {
        SdlWindowOptions o;
        o.hidden = true;
        o.vsync = false;
        win = SdlWindow::Open(o);
        // A fatal failure here makes gtest skip the test body, which would otherwise dereference a
        // null window.
        ASSERT_NE(win, nullptr);
        win->onPointer = [this](PointerPhase p, Vec2 at, int) { seen.push_back({p, at}); };
    }
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // SDL_Event is a union, so the member filled must match the type. The button mask in
            // motion.state stays zero, so a drag has to be recognised from the earlier
            // button-down.
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    SDL_Event Key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    }
    std::unique_ptr<SdlWindow> win;
    std::vector<Seen> seen;
};

} // namespace

TEST_F(Window, OpensPortraitWithARenderer) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    win->Sizes(ww, wh, pw, ph);
    EXPECT_EQ(ww, 540);
    EXPECT_EQ(wh, 960);
    EXPECT_NE(win->renderer(), nullptr);
    EXPECT_FLOAT_EQ(win->CurrentLetterbox().scale, 0.5f);
}

TEST_F(Window, MouseBecomesCanvasPointerEvents) {
    win->HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 10)); // hover: not a drag
    win->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    win->HandleEvent(Mouse(SDL_MOUSEMOTION, 280, 490));
    win->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_TOUCH_MOUSEID)); // copy of a touch
    win->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 300, 500));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, PointerPhase::Down);
    // Window pixels are divided by the 0.5 letterbox scale: 270 / 0.5 = 540 and 480 / 0.5 = 960.
    EXPECT_FLOAT_EQ(seen[0].at.x, 540);
    EXPECT_FLOAT_EQ(seen[0].at.y, 960);
    EXPECT_EQ(seen[1].phase, PointerPhase::Move);
    EXPECT_EQ(seen[2].phase, PointerPhase::Up);
    EXPECT_FLOAT_EQ(seen[2].at.x, 600);
}

TEST_F(Window, FirstFingerOnlyAndNoMouseWhileTouching) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    // Finger positions are fractions of the window: 0.5 of 540 is 270 pixels, which is 540 on the
    // canvas, and 0.25 of 960 is 240, which is 480.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    win->HandleEvent(f);
    SDL_Event second = f;
    second.tfinger.fingerId = 8;
    win->HandleEvent(second);                             // ignored: one pointer at a time
    win->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)); // ignored too
    second.type = SDL_FINGERUP;
    // Lifting the ignored finger must not end the press that finger 7 still holds.
    win->HandleEvent(second);
    f.type = SDL_FINGERUP;
    win->HandleEvent(f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, PointerPhase::Down);
    EXPECT_FLOAT_EQ(seen[0].at.x, 540);
    EXPECT_FLOAT_EQ(seen[0].at.y, 480);
    EXPECT_EQ(seen[1].phase, PointerPhase::Up);
}

TEST_F(Window, KeysAndClosing) {
    int back = 0, shots = 0, quits = 0;
    win->onBack = [&] { ++back; };
    win->onScreenshot = [&] { ++shots; };
    win->onQuit = [&] { ++quits; };
    win->HandleEvent(Key(SDLK_ESCAPE));
    win->HandleEvent(Key(SDLK_F12));
    win->HandleEvent(Key(SDLK_a));
    EXPECT_EQ(back, 1);
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(win->PumpEvents());
    SDL_Event q{};
    q.type = SDL_QUIT;
    // SDL copies the event into its queue, so the local q need not outlive the call.
    SDL_PushEvent(&q);
    EXPECT_FALSE(win->PumpEvents());
    EXPECT_TRUE(win->quitRequested());
    EXPECT_EQ(quits, 1);
}
