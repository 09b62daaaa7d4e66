#include "platform/sdl/SdlApp.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UiSystem.hpp"

#include <SDL_image.h>

#include <cstdio>
#include <stdexcept>

namespace eng {

std::unique_ptr<SdlApp> SdlApp::Open(Engine& engine, const SdlAppOptions& options) {
    auto window = SdlWindow::Open(options.window);
    if (!window) return nullptr;
    return std::unique_ptr<SdlApp>(new SdlApp(engine, std::move(window), options));
}

SdlApp::SdlApp(Engine& engine, std::unique_ptr<SdlWindow> window, const SdlAppOptions& options)
    : engine_(engine), window_(std::move(window)), maxFps_(options.maxFps) {
    renderer_ = std::make_unique<SdlRenderer>(window_->renderer(), nullptr, options.iconDir);
    if (options.audio) {
        if (auto device = SdlAudioDevice::Open(options.soundDir)) {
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
    window_->onScreenshot = [this] { shotPending_ = true; };
    window_->onPause = [this](bool paused) { engine_.SendApplicationPause(paused); };
    window_->onFocus = [this](bool focused) { engine_.SendApplicationFocus(focused); };
    window_->onQuit = [this] { engine_.SendApplicationQuit(); };
}

SdlApp::~SdlApp() {
    if (audio_) AudioDevice::Set(nullptr);
    renderer_.reset(); // its textures belong to the window's renderer
}

bool SdlApp::Frame() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt =
        last_ == 0 ? 0.0
                   : static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;

    if (!window_->PumpEvents()) quit_ = true;
    if (quit_) return false;
    engine_.Step(dt);
    AudioDevice::Get().Update(dt);

    int ww = 0, wh = 0, pw = 0, ph = 0;
    window_->Sizes(ww, wh, pw, ph);
    renderer_->SetWindowSize(ww, wh);
    UiSystem::BuildDrawList(list_);
    renderer_->Draw(list_);
    if (shotPending_) SaveScreenshot();
    SDL_RenderPresent(window_->renderer());

    if (maxFps_ > 0) {
        // Without vsync (dummy or software video) the loop would spin; keep to the frame budget.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const double budget = 1.0 / maxFps_;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    return !quit_;
}

void SdlApp::Run() {
    while (Frame()) {
    }
}

void SdlApp::SaveScreenshot() {
    shotPending_ = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_->renderer(), &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return;
    // Only "%d" is replaced: the pattern may come from the command line and is never a format string.
    std::string name = screenshotPattern;
    if (auto at = name.find("%d"); at != std::string::npos)
        name.replace(at, 2, std::to_string(++shotNumber_));
    if (SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                             shot->pitch) == 0 &&
        IMG_SavePNG(shot, name.c_str()) == 0)
        std::fprintf(stderr, "screenshot saved: %s\n", name.c_str());
    else
        std::fprintf(stderr, "screenshot failed: %s\n", SDL_GetError());
    SDL_FreeSurface(shot);
}

bool RenderScreenshot(Engine& engine, int width, int height, const std::string& path, std::string* error) {
    if (Engine::Current() != &engine) {
        if (error) *error = "the engine to draw is not the current one";
        return false;
    }
    SdlOffscreen screen(width, height);
    if (!screen.ok()) {
        if (error) *error = screen.error();
        return false;
    }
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
