/*
 * Defines the options shared by the modes, turns the folder options into paths and lists the
 * command installers. Parsing fills one AppOptions object, so the two path helpers give useful
 * answers only once it is over. An absent folder option stays an empty optional, which leaves the
 * default to whoever receives it.
 */
#include "app/AppCommands.hpp"

#include "platform/services/DataDir.hpp"

void AddCommonOptions(CLI::App& cli, eng::AppOptions& options) {
    cli.add_flag("--headless", options.headless, "Run without a window or sound device, on a manual clock");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for the save data (default: $TAPFORGE_DATA_DIR, else the XDG data folder)");
    cli.add_option("--cloud-dir", options.cloudDir,
                   "Folder that stands in for the game account's cloud save; two installations given one "
                   "folder share their progress (default: $TAPFORGE_CLOUD_DIR, else DATA-DIR-cloud beside "
                   "the data folder)");
    cli.add_option("--seconds", options.seconds, "Headless: seconds of game time to run (frames of 1/60 s)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                double v = 0.0;
                // The range test also turns away NaN, since every comparison with it is false. An
                // empty string tells CLI11 the value is accepted; other text becomes the error
                // message.
                const bool ok = CLI::detail::lexical_cast(text, v) && v >= 0.0 && v <= 1e9;
                return ok ? std::string{} : "must be a number of seconds from 0 to 1e9, got " + text;
            },
            "SECONDS"))
        ->capture_default_str();
}

std::filesystem::path ResolveDataDir(const eng::AppOptions& options) {
    std::optional<std::filesystem::path> dir;
    if (options.dataDir) dir = *options.dataDir;
    return eng::DataDir::Resolve(dir);
}

std::optional<std::filesystem::path> CloudDirOption(const eng::AppOptions& options) {
    if (!options.cloudDir) return std::nullopt;
    return std::filesystem::path(*options.cloudDir);
}

// Order matters for `--headless --autoplay`: the autoplay runner has to answer before the headless
// one is asked.
const std::vector<CommandInstaller>& AppCommandInstallers() {
    // Subcommands and modes that must win over the plain headless run go before it.
    static const std::vector<CommandInstaller> installers {
        &InstallSaveCommand, &InstallBalance, &InstallScreenshot, &InstallAutoplay, &InstallHeadlessRun,
#if defined(__EMSCRIPTEN__) && !defined(TAPFORGE_NODE_BUILD)
            &InstallPageRun,
#else
            &InstallWindowRun,
#endif
    };
    return installers;
}
