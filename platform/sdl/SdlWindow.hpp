#pragma once

#include "platform/sdl/Letterbox.hpp"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace eng {

enum class PointerPhase { Down, Move, Up };

struct SdlWindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Tapforge";
    bool vsync = true;
    bool hidden = false; // for tests under the dummy video driver
};

// The game window: resizable, portrait by default, high-DPI aware, with a renderer on it. Translates
// SDL events into what the game understands: pointer presses, moves and releases in canvas coordinates
// (mouse and touch alike; the first finger only, so a second finger cannot start a second drag), Escape
// as "back", F12 as "screenshot", F5 as "reload", minimise/restore as pause, focus changes, and closing as
// quit.
class SdlWindow {
  public:
    // nullptr when there is no display (one line on stderr says why; the caller decides what to do).
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const noexcept { return window_; }
    SDL_Renderer* renderer() const noexcept { return renderer_; }
    // Window size in points (event coordinates) and the renderer's output in pixels.
    void Sizes(int& windowW, int& windowH, int& pixelW, int& pixelH) const;
    Letterbox CurrentLetterbox() const;

    // Handles every pending event; false once the window was asked to close.
    bool PumpEvents();
    // One event (public so tests can feed synthetic events).
    void HandleEvent(const SDL_Event& event);
    bool quitRequested() const noexcept { return quit_; }
    // Hidden, minimised or without the input focus: nobody is looking closely, frames may be few.
    bool background() const noexcept { return hidden_ || paused_ || !focused_; }
    // Whether the last frame must be drawn again whether or not it changed (the window was shown,
    // uncovered, resized or its renderer lost its pictures); clears the request.
    bool TakeRedraw() noexcept {
        const bool r = redraw_;
        redraw_ = false;
        return r;
    }
    // The refresh rate presenting waits for; 0 when the renderer does not wait for the display.
    double vsyncHz() const;
    // Whether the renderer is SDL's software one, drawing into the window's surface.
    bool softwareRenderer() const;

    // Canvas coordinates; presses outside the canvas (on the bars) are not reported.
    std::function<void(PointerPhase, Vec2, int pointerId)> onPointer;
    std::function<void()> onBack;
    std::function<void()> onScreenshot;
    // F5: the developer's "read the screens again".
    std::function<void()> onReload;
    std::function<void()> onQuit;
    std::function<void(bool paused)> onPause;
    std::function<void(bool focused)> onFocus;

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
    void Pointer(PointerPhase phase, Vec2 windowPoint, int id);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool quit_ = false;
    bool paused_ = false;
    bool hidden_ = false;
    bool focused_ = true;
    bool redraw_ = true;
    // The pointer that is down (-1 none): mouse = 0, touch = 1 + finger index of the first finger.
    int down_ = -1;
    SDL_FingerID finger_ = 0;
};

} // namespace eng
