#pragma once
// Where the game keeps the user's data (the preference store file).
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace eng {

class DataDirError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DataDir {
  public:
    // Looks up an environment variable; nullopt when it is not set.
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<std::string> ProcessEnv(const char* name);

    // The folder to use, in order: the --data-dir option (cliDir), $TAPFORGE_DATA_DIR,
    // $XDG_DATA_HOME/tapforge, $HOME/.local/share/tapforge. Empty variables count as unset, and
    // a relative XDG_DATA_HOME is ignored, as the XDG rules say. Throws DataDirError when no
    // candidate is left. Does not touch the file system.
    static std::filesystem::path Locate(const std::optional<std::filesystem::path>& cliDir,
                                        const EnvLookup& env = ProcessEnv);

    // Locate, then create the folder and its parents. Throws DataDirError naming the folder
    // when it cannot be created or is not a folder.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& cliDir,
                                         const EnvLookup& env = ProcessEnv);
};

} // namespace eng
