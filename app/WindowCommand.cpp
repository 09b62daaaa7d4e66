#include "app/AppCommands.hpp"

#include "frontend/BackKey.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/sdl/SdlApp.hpp"
#include "platform/services/Clock.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/ScreenReload.hpp"
#include "scenes/ScreenshotNotice.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

int RunWindow(const eng::AppOptions& options) {
    // Without a display SDL would fall back to an invisible off-screen window and play to nobody.
    // A driver chosen on purpose (dummy, offscreen, kmsdrm) is respected.
    if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        std::cerr << "tapforge: no display to open a window on; run `tapforge --headless` to play without "
                     "one, or start it under `xvfb-run -a`\n";
        return 3;
    }
    // The save data outlives the engine: the quit save runs while the engine shuts down.
    GameBoot boot(ResolveDataDir(options), CloudDirOption(options));
    eng::SystemClock clock;
    eng::Engine engine(clock);
    // Read once for the run; F5 reads it again in place.
    const std::shared_ptr<ContentRegistry> content = ContentRegistry::Shipped();
    RegisterGameScenes(engine.scenes(), content);

    eng::SdlAppOptions appOptions;
    appOptions.frameStats = Set("TAPFORGE_FRAME_STATS");
    std::unique_ptr<eng::SdlApp> app = eng::SdlApp::Open(engine, appOptions);
    if (!app) {
        std::cerr << "tapforge: cannot open a window (no display?); run `tapforge --headless` to play "
                     "without one, or under `xvfb-run -a`\n";
        return 3;
    }
    bool quitSent = false;
    // Back (Escape) closes the panel on top first, then the menu's tab, then goes to the title screen
    // from a game scene, and leaves the game from there.
    app->onBack = [&] {
        if (BackKey::Press()) return;
        engine.SendApplicationQuit();
        quitSent = true;
        app->Quit();
    };
    // F12: a dated picture in the data folder's "screenshots", and a notice of it in the notice band.
    app->screenshotFolder = boot.dataDir() / "screenshots";
    app->onScreenshot = [](bool saved, const std::filesystem::path& path, const std::string&) {
        ShowScreenshotNotice(saved, path.filename().string());
    };
    // F5 reads the screen files, captions and content again and rebuilds the open scene with them.
    app->window().onReload = [&] { ReloadScreens(engine, *content); };
    engine.scenes().LoadSceneNow(options.startScene);
    app->Run();
    if (!quitSent && !app->window().quitRequested()) engine.SendApplicationQuit();
    return 0;
}

} // namespace

CommandRunner InstallWindowRun(CLI::App&, eng::AppOptions& options) {
    return [&options]() -> std::optional<int> {
        if (options.headless) return std::nullopt;
        return RunWindow(options);
    };
}
