#include "app/AppCommands.hpp"

#include "frontend/MenuButton.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/sdl/SdlApp.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/DataDir.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"

#include <iostream>

namespace {

int RunWindow(const eng::AppOptions& options) {
    std::optional<std::filesystem::path> dir;
    if (options.dataDir) dir = *options.dataDir;
    // The save data outlives the engine: the quit save runs while the engine shuts down.
    GameBoot boot(eng::DataDir::Resolve(dir));
    eng::SystemClock clock;
    eng::Engine engine(clock);
    RegisterGameScenes(engine.scenes());

    std::unique_ptr<eng::SdlApp> app = eng::SdlApp::Open(engine);
    if (!app) {
        std::cerr << "tapforge: cannot open a window (no display?); run `tapforge --headless` to play "
                     "without one, or under `xvfb-run -a`\n";
        return 3;
    }
    bool quitSent = false;
    // Back (Escape) goes home from a game scene and leaves the game from the start scene.
    app->onBack = [&] {
        SceneChanger* fader = engine.FindObjectOfType<SceneChanger>();
        if (engine.scenes().ActiveSceneIndex() == 0 || !fader) {
            engine.SendApplicationQuit();
            quitSent = true;
            app->Quit();
            return;
        }
        fader->FadeTo(MenuButton::HomeScene());
    };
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
