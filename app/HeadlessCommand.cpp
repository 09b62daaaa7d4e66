#include "app/AppCommands.hpp"

#include "platform/headless/HeadlessRunner.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"

#include <iostream>

CommandRunner InstallHeadlessRun(CLI::App&, eng::AppOptions& options) {
    return [&options]() -> std::optional<int> {
        if (!options.headless) return std::nullopt;
        // The save data outlives the engine: the quit save runs while the runner shuts it down.
        GameBoot boot(ResolveDataDir(options), CloudDirOption(options));
        eng::HeadlessRunner runner(options);
        const eng::HeadlessRunResult result = runner.Run([](eng::SceneManager& s) { RegisterGameScenes(s); });
        std::cout << result.Summary() << '\n';
        return 0;
    };
}
