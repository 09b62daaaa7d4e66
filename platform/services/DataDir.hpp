#pragma once
// Where the game keeps the user's data (the preference store file), and where this machine keeps the
// stand-in for the account's cloud save.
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

    // The cloud folder, in order: the --cloud-dir option (cliDir), $TAPFORGE_CLOUD_DIR, and else the
    // folder beside the data folder named after it with "-cloud" (~/.local/share/tapforge-cloud for
    // the usual data folder). Two installations given one cloud folder share one account's cloud.
    // Throws DataDirError when the folder is the data folder or lies inside it: the cloud copy must
    // not go with the data folder. Does not touch the file system.
    static std::filesystem::path LocateCloud(const std::optional<std::filesystem::path>& cliDir,
                                             const std::filesystem::path& dataDir,
                                             const EnvLookup& env = ProcessEnv);
};

} // namespace eng
