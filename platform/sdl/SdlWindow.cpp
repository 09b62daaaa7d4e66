#include "platform/sdl/SdlWindow.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace eng {

namespace {

// OpenGL drawn by the processor (a virtual display, a machine without a GPU driver) costs more than SDL's
// own software renderer with the game's blend loops: such a renderer is replaced by the software one.
bool RasterisesOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string_view name = info.name;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get ? get(kGlRenderer) : nullptr;
    if (!text) return false;
    const std::string_view gl = reinterpret_cast<const char*>(text);
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (gl.find(soft) != std::string_view::npos) return true;
    return false;
}

} // namespace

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
    // A renderer asked for by name (SDL_RENDER_DRIVER) is kept whatever it is.
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    if (renderer && !(asked && *asked) && RasterisesOnTheProcessor(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        // The window's surface would otherwise reach the screen through that same OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!renderer) {
        std::fprintf(stderr, "cannot create a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    hidden_ = (flags & SDL_WINDOW_HIDDEN) != 0;
    paused_ = (flags & SDL_WINDOW_MINIMIZED) != 0;
}

double SdlWindow::vsyncHz() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) return 0.0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60.0;
    return static_cast<double>(mode.refresh_rate);
}

bool SdlWindow::softwareRenderer() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
            if (e.window.event == SDL_WINDOWEVENT_SHOWN) hidden_ = false;
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            if (onFocus) onFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            if (onFocus) onFocus(false);
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        redraw_ = true;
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
