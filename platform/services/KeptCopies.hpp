#pragma once
// Copies of stored text kept as files in the data folder (the record an import replaced, one that
// could not be read, one that was repaired), so that nothing the player had is ever lost. A copy
// is on disk (file and folder synced) before the change that relies on it is committed.
#include "platform/services/DateTime.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Where a copy went, or why it could not be kept.
class KeptCopy {
  public:
    static KeptCopy At(std::filesystem::path path) { return KeptCopy(std::move(path), {}); }
    static KeptCopy Fail(std::string error) { return KeptCopy({}, std::move(error)); }
    explicit operator bool() const { return error_.empty(); }
    const std::filesystem::path& value() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    KeptCopy(std::filesystem::path path, std::string error)
        : path_(std::move(path)), error_(std::move(error)) {}
    std::filesystem::path path_;
    std::string error_;
};

class KeptCopies {
  public:
    // Writes text to <dir>/<stem>-<yyyyMMdd-HHmmss of time>.b64, adding -1, -2, ... rather than
    // replacing a file that is already there, and syncs the file and the folder. The path written,
    // or the reason it failed (the half-written file is removed).
    static KeptCopy Keep(const std::filesystem::path& dir, const std::string& stem, const DateTime& time,
                         const std::string& text);

    // The copies in dir whose names start with prefix and end in ".b64", oldest first (by the time
    // and the counter in their names).
    static std::vector<std::filesystem::path> List(const std::filesystem::path& dir,
                                                   const std::string& prefix);

    // Deletes all but the newest `keep` copies with that prefix; returns how many went.
    static int Prune(const std::filesystem::path& dir, const std::string& prefix, int keep);

    // fsync of a folder, so that a file created or renamed in it survives a power cut.
    static bool SyncFolder(const std::filesystem::path& dir);
};

} // namespace eng
