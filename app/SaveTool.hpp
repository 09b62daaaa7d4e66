#pragma once
// `tapforge [--data-dir DIR] save export|import FILE|raw|recover [N]`: look at and replace the stored save
// record without starting the game. Every subcommand holds the data folder's lock while it runs,
// so it never reads a half-played game or writes under a running one.
#include "app/AppCommands.hpp"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

CommandRunner InstallSaveCommand(CLI::App& cli, eng::AppOptions& options);

// The work of the subcommands, for tests and the command. Each returns the exit code and writes
// results to out, problems to err.
struct SaveTool {
    // The largest file `save import` reads: far above any real record, small enough to parse at once.
    static constexpr std::size_t kImportLimit = 16u << 20;
    // Exit code when another process holds the data folder.
    static constexpr int kFolderInUse = 4;

    std::optional<std::filesystem::path> dataDir;  // --data-dir; unset: the usual lookup
    std::optional<std::filesystem::path> cloudDir; // --cloud-dir; unset: beside the data folder

    int Export(std::ostream& out, std::ostream& err, bool layout) const;
    int Raw(std::ostream& out, std::ostream& err) const;
    // file "-" reads standard input (file descriptor 0).
    int Import(const std::string& file, std::ostream& out, std::ostream& err) const;
    // which 0: lists the copies of the record; 1..n: makes that copy the current record, after
    // keeping the current one (a damaged store is moved aside whole first).
    int Recover(int which, std::ostream& out, std::ostream& err) const;
    // The cloud folder that goes with data folder `dir`; empty when the one given lies inside it.
    std::filesystem::path CloudOf(const std::filesystem::path& dir) const;
};
