/*
 * Runs an Engine in a window, one Frame at a time: events first, then the game, then the drawing,
 * then the wait. The window's callbacks pass pointer, pause, focus and quit events on while events
 * are pumped, whereas a screenshot request only sets a flag that Frame serves after drawing. list_
 * and shown_ swap roles after each frame, so a new draw list can be compared with the one on show.
 * RenderScreenshot takes a separate way, without window, pacing or sound.
 */
#include "platform/sdl/SdlApp.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/sdl/ScreenshotFiles.hpp"
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/services/Clock.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UiSystem.hpp"

#include <SDL_image.h>

#include <cstdio>
#include <stdexcept>

namespace eng {

// The window is opened before the object exists, so the constructor can count on having one. That
// constructor is private, which rules out make_unique.
std::unique_ptr<SdlApp> SdlApp::Open(Engine& engine, const SdlAppOptions& options) {
    auto window = SdlWindow::Open(options.window);
    if (!window) return nullptr;
    return std::unique_ptr<SdlApp>(new SdlApp(engine, std::move(window), options));
}

// With maxFps at 0, paced_ is false and Frame never waits, in the background either.
SdlApp::SdlApp(Engine& engine, std::unique_ptr<SdlWindow> window, const SdlAppOptions& options)
    : engine_(engine), window_(std::move(window)),
      pacer_(FramePacer::Rates{options.maxFps, options.backgroundFps}), paced_(options.maxFps > 0),
      frameStats_(options.frameStats) {
    renderer_ = std::make_unique<SdlRenderer>(window_->renderer(), nullptr, options.iconDir);
    pacer_.SetVsync(window_->vsyncHz());
    if (options.audio) {
        if (auto device = SdlAudioDevice::Open(options.soundDir)) {
            // The plain pointer is taken before the move: AudioDevice owns the device from then
            // on, and audio_ only refers to it.
            audio_ = device.get();
            AudioDevice::Set(std::move(device));
        }
    }
    window_->onPointer = [](PointerPhase phase, Vec2 p, int) {
        switch (phase) {
        case PointerPhase::Down:
            EventSystem::PointerDown(p);
            break;
        case PointerPhase::Move:
            EventSystem::PointerMove(p);
            break;
        case PointerPhase::Up:
            EventSystem::PointerUp(p);
            break;
        }
    };
    window_->onBack = [this] {
        if (onBack) onBack();
    };
    // Only a flag, because the pixels can be read only after a drawing. It also makes Frame redraw
    // a screen at rest.
    window_->onScreenshot = [this] { shotPending_ = true; };
    window_->onPause = [this](bool paused) { engine_.SendApplicationPause(paused); };
    window_->onFocus = [this](bool focused) { engine_.SendApplicationFocus(focused); };
    window_->onQuit = [this] { engine_.SendApplicationQuit(); };
}

SdlApp::~SdlApp() {
    // Only a device this object installed is taken out again.
    if (audio_) AudioDevice::Set(nullptr);
    renderer_.reset(); // its textures belong to the window's renderer
}

bool SdlApp::Frame() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first frame has no predecessor, so the game advances by 0 and not by the counter's whole
    // value.
    const double dt = last_ == 0 ? 0.0 : static_cast<double>(now - last_) / frequency;
    last_ = now;

    if (!window_->PumpEvents()) quit_ = true;
    // Catches a closed window as well as Quit() called from an event callback, before the engine
    // steps again.
    if (quit_) return false;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    window_->Sizes(ww, wh, pw, ph);
    // The canvas takes the window's shape before the game's frame, so what it lays out fits.
    engine_.SetCanvasHeight(Letterbox::CanvasHeightFor(pw, ph));
    engine_.Step(dt);
    AudioDevice::Get().Update(dt);

    renderer_->SetWindowSize(ww, wh);
    UiSystem::BuildDrawList(list_);
    // The window keeps showing its last picture until something on it changes.
    const bool redraw =
        window_->TakeRedraw() || shotPending_ || pw != shownW_ || ph != shownH_ || !list_.SameDrawing(shown_);
    // The output size counts too: after a resize the same draw list lands on other pixels.
    if (redraw) {
        // SDL's software renderer draws into the window's surface: the blend loops may write there too.
        renderer_->SetTargetSurface(window_->softwareRenderer() ? SDL_GetWindowSurface(window_->window())
                                                                : nullptr);
        renderer_->Draw(list_);
        // Has to come before the present, after which the contents of the back buffer are
        // undefined.
        if (shotPending_) SaveScreenshot();
        SDL_RenderPresent(window_->renderer());
        shownW_ = pw;
        shownH_ = ph;
        ++drawn_;
    }
    if (frameStats_) FrameStats(now);
    // Both lists draw the same picture now; the new one's objects are the live ones.
    std::swap(list_, shown_);

    if (paced_) {
        pacer_.SetBackground(window_->background());
        // The clock is read again after drawing and presenting, so the time these took is not
        // waited for a second time.
        const double done = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
        const double wait = pacer_.FrameDone(done, redraw);
        // The fraction of a millisecond is cut off: 0.0167 s waits 16 ms. The pacer's next wait is
        // counted from its own schedule, so the average rate holds.
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    // The game may have called Quit() during its step.
    return !quit_;
}

// Counts frames until at least 5 seconds have passed, prints the averages and starts over: 300
// frames in 5 s print as 60.0.
void SdlApp::FrameStats(Uint64 now) {
    if (statsSince_ == 0) statsSince_ = now;
    ++statsFrames_;
    const double seconds =
        static_cast<double>(now - statsSince_) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (seconds < 5.0) return;
    std::fprintf(stderr, "frames: %.1f a second, %.1f drawn (%s%s)\n",
                 static_cast<double>(statsFrames_) / seconds,
                 static_cast<double>(drawn_ - statsDrawn_) / seconds,
                 pacer_.background() ? "background" : "foreground", pacer_.vsync() ? ", vsync" : "");
    statsSince_ = now;
    statsFrames_ = 0;
    // drawn_ runs on for framesDrawn(), so the next line's count is the difference from this mark.
    statsDrawn_ = drawn_;
}

void SdlApp::Run() {
    while (Frame()) {
    }
}

void SdlApp::SaveScreenshot() {
    // Cleared before trying, so a failed picture is reported once and not tried again on each
    // frame.
    shotPending_ = false;
    std::string error;
    const std::filesystem::path path =
        ScreenshotFiles::Next(screenshotFolder.empty() ? std::filesystem::path(".") : screenshotFolder,
                              engine_.clock().LocalNow(), &error);
    bool saved = false;
    // With an empty path the error from Next stands and goes straight to the report below.
    if (!path.empty()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window_->renderer(), &w, &h);
        // The surface has the same pixel format as the read below, so the pixels go in without
        // conversion.
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot)
            error = SDL_GetError();
        else if (SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                      shot->pitch) != 0)
            error = SDL_GetError();
        else if (IMG_SavePNG(shot, path.string().c_str()) != 0)
            error = "cannot write " + path.string() + ": " + IMG_GetError();
        else
            saved = true;
        if (shot) SDL_FreeSurface(shot);
    }
    if (saved)
        std::fprintf(stderr, "screenshot saved: %s\n", path.string().c_str());
    else
        std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
    if (onScreenshot) onScreenshot(saved, path, error);
}

bool RenderScreenshot(Engine& engine, int width, int height, const std::string& path, std::string* error) {
    // BuildDrawList takes no engine as an argument, so the one passed in has to be the current
    // one.
    if (Engine::Current() != &engine) {
        if (error) *error = "the engine to draw is not the current one";
        return false;
    }
    SdlOffscreen screen(width, height);
    if (!screen.ok()) {
        if (error) *error = screen.error();
        return false;
    }
    // Comes before the draw list is built, so the UI is laid out for this picture's shape.
    engine.SetCanvasHeight(Letterbox::CanvasHeightFor(width, height));
    DrawList list;
    UiSystem::BuildDrawList(list);
    screen.Render(list);
    if (!screen.SavePng(path)) {
        if (error) *error = screen.error();
        return false;
    }
    return true;
}

} // namespace eng
