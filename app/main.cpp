#include "app/AppCommands.hpp"
#include "app/SaveTool.hpp"
#include "platform/services/DataFolderLock.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

// What was printed must have arrived: a full disk or a closed pipe turns a success into a failure.
int FinishStandardOutput(int code) {
    std::cout.flush();
#if defined(__EMSCRIPTEN__) && !defined(TAPFORGE_NODE_BUILD)
    // The game in a page goes on after main() returns (the browser calls its frames): stdout stays open.
    std::fflush(stdout);
    return code;
#endif
    const bool streamOk = static_cast<bool>(std::cout);
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int flushError = errno;
    const bool closed = std::fclose(stdout) == 0;
    const int closeError = errno;
    if (streamOk && flushed && closed) return code;
    const int why = !flushed ? flushError : closeError;
    std::cerr << "tapforge: writing to standard output failed"
              << (why ? std::string(" (") + std::strerror(why) + ")" : std::string())
              << "; what was printed is incomplete\n";
    return code == 0 ? 1 : code;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Tapforge: an idle tap-combat role-playing game", "tapforge"};
    eng::AppOptions options;
    AddCommonOptions(cli, options);
    std::vector<CommandRunner> runners;
    for (CommandInstaller install : AppCommandInstallers())
        runners.push_back(install(cli, options));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return FinishStandardOutput(cli.exit(e));
    }

    try {
        for (const CommandRunner& run : runners)
            if (run)
                if (std::optional<int> code = run()) return FinishStandardOutput(*code);
    } catch (const eng::DataFolderInUse& e) {
        std::cerr << "tapforge: " << e.what() << '\n';
        return FinishStandardOutput(SaveTool::kFolderInUse);
    } catch (const std::exception& e) {
        std::cerr << "tapforge: " << e.what() << '\n';
        return FinishStandardOutput(1);
    }
    // The window command takes every run that is not headless; only a build without it gets here.
    std::cerr << "tapforge: no window front end in this build; use --headless (see --help)\n";
    return FinishStandardOutput(2);
}
