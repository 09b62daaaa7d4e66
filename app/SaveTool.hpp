#pragma once
// `tapforge [--data-dir DIR] save export|import FILE|raw`: look at and replace the stored save
// record without starting the game.
#include "app/AppCommands.hpp"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

CommandRunner InstallSaveCommand(CLI::App& cli, eng::AppOptions& options);

// The work of the subcommands, for tests and the command. Each returns the exit code and writes
// results to out, problems to err.
struct SaveTool {
    std::optional<std::filesystem::path> dataDir; // --data-dir; unset: the usual lookup

    int Export(std::ostream& out, std::ostream& err, bool layout) const;
    int Raw(std::ostream& out, std::ostream& err) const;
    // file "-" reads standard input.
    int Import(const std::string& file, std::istream& in, std::ostream& out, std::ostream& err) const;
};
