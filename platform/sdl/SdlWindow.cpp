#include "platform/sdl/SdlWindow.hpp"

#include <cstdio>

namespace eng {

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "cannot create a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Sizes(int& windowW, int& windowH, int& pixelW, int& pixelH) const {
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (SDL_GetRendererOutputSize(renderer_, &pixelW, &pixelH) != 0) {
        pixelW = windowW;
        pixelH = windowH;
    }
}

Letterbox SdlWindow::CurrentLetterbox() const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    Sizes(ww, wh, pw, ph);
    return Letterbox::Fit(pw, ph, ww, wh);
}

bool SdlWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
    return !quit_;
}

void SdlWindow::Pointer(PointerPhase phase, Vec2 windowPoint, int id) {
    const Letterbox box = CurrentLetterbox();
    const Vec2 canvas = box.WindowToCanvas(windowPoint);
    if (phase == PointerPhase::Down) {
        if (down_ != -1 || !box.InsideCanvas(canvas)) return;
        down_ = id;
    } else {
        if (down_ != id) return;
        if (phase == PointerPhase::Up) down_ = -1;
    }
    if (onPointer) onPointer(phase, canvas, id);
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        if (!quit_ && onQuit) onQuit();
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            if (!quit_ && onQuit) onQuit();
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!paused_ && onPause) onPause(true);
            paused_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (paused_ && onPause) onPause(false);
            paused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (onFocus) onFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (onFocus) onFocus(false);
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            if (onBack) onBack();
        } else if (e.key.keysym.sym == SDLK_F12) {
            if (onScreenshot) onScreenshot();
        } else if (e.key.keysym.sym == SDLK_F5) {
            if (onReload) onReload();
        }
        break;
    // Touches also arrive as synthetic mouse events; those are skipped so a tap counts once.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Pointer(PointerPhase::Down, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, 0);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            Pointer(PointerPhase::Move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Pointer(PointerPhase::Up, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, 0);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const Vec2 p{e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)};
        if (e.type == SDL_FINGERDOWN) {
            if (down_ != -1) break;
            finger_ = e.tfinger.fingerId;
            Pointer(PointerPhase::Down, p, 1);
        } else if (down_ == 1 && e.tfinger.fingerId == finger_) {
            Pointer(e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, p, 1);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace eng
