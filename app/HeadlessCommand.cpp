#include "app/AppCommands.hpp"

#include "platform/headless/HeadlessRunner.hpp"
#include "scenes/GameScenes.hpp"

#include <iostream>

CommandRunner InstallHeadlessRun(CLI::App&, eng::AppOptions& options) {
    return [&options]() -> std::optional<int> {
        if (!options.headless) return std::nullopt;
        eng::HeadlessRunner runner(options);
        const eng::HeadlessRunResult result = runner.Run(&RegisterGameScenes);
        std::cout << result.Summary() << '\n';
        return 0;
    };
}
