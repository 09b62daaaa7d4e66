#pragma once

#include "platform/headless/AppOptions.hpp"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// The command line is put together from commands. Each installer adds its options or subcommand to the
// parser and returns a runner; after parsing, runners are asked in order and the first one that returns
// an exit code handles the invocation. Nobody claiming it means the default: the game itself.
//
// To add a command (a `save` subcommand, `--autoplay`, `--screenshot`, ...): write an installer in its
// own file here and list it in AppCommands.cpp.
using CommandRunner = std::function<std::optional<int>()>;
using CommandInstaller = CommandRunner (*)(CLI::App& cli, eng::AppOptions& options);

// Options every mode shares: --headless, --data-dir, --seconds.
void AddCommonOptions(CLI::App& cli, eng::AppOptions& options);
// The save folder of this run (--data-dir, else the default places), created if missing.
std::filesystem::path ResolveDataDir(const eng::AppOptions& options);
// The --cloud-dir of this run, if given (GameBoot picks the default otherwise).
std::optional<std::filesystem::path> CloudDirOption(const eng::AppOptions& options);

// Installers in the order their runners are asked.
const std::vector<CommandInstaller>& AppCommandInstallers();

// `save export|import|raw` (app/SaveTool.hpp).
CommandRunner InstallSaveCommand(CLI::App& cli, eng::AppOptions& options);

// The headless run (`--headless`).
CommandRunner InstallHeadlessRun(CLI::App& cli, eng::AppOptions& options);

// `--screenshot OUT.png [--scene N] [--lang L] [--size WxH]`: a scene drawn off-screen.
CommandRunner InstallScreenshot(CLI::App& cli, eng::AppOptions& options);

// The game in a window: what runs when no other mode claims the command line.
CommandRunner InstallWindowRun(CLI::App& cli, eng::AppOptions& options);
// The browser build's game in its page, in place of the window (app/PageCommand.cpp).
CommandRunner InstallPageRun(CLI::App& cli, eng::AppOptions& options);

// The self-playing headless run (`--headless --autoplay`).
CommandRunner InstallAutoplay(CLI::App& cli, eng::AppOptions& options);

// `balance`: autoplay runs of several seeds and player profiles side by side, as a table and a chart.
CommandRunner InstallBalance(CLI::App& cli, eng::AppOptions& options);
