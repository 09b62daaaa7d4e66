#include "app/AppCommands.hpp"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App cli{"Tapforge: an idle tap-combat role-playing game", "tapforge"};
    eng::AppOptions options;
    AddCommonOptions(cli, options);
    std::vector<CommandRunner> runners;
    for (CommandInstaller install : AppCommandInstallers())
        runners.push_back(install(cli, options));

    CLI11_PARSE(cli, argc, argv);

    try {
        for (const CommandRunner& run : runners)
            if (run)
                if (std::optional<int> code = run()) return *code;
    } catch (const std::exception& e) {
        std::cerr << "tapforge: " << e.what() << '\n';
        return 1;
    }
    // The window command takes every run that is not headless; only a build without it gets here.
    std::cerr << "tapforge: no window front end in this build; use --headless (see --help)\n";
    return 2;
}
