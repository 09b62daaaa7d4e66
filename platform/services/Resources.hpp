#pragma once
// Text resources loaded by name from the asset folder (assets/resources/<name> or <name>.txt).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Resources {
  public:
    // The folder names are looked up in. Until SetRoot is called it is $TAPFORGE_ASSET_DIR/resources
    // when that variable is set, else the asset folder the game was built with.
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    // Forgets SetRoot, returning to the default root.
    static void ResetRoot();

    // The whole file, bytes as stored; nullopt when the name is not valid or no such file exists.
    static std::optional<std::string> Load(std::string_view name);

    // A plain file name: not empty, no '/', '\\' or NUL, not "." or "..", so it cannot leave the root.
    static bool IsValidName(std::string_view name);
};

} // namespace eng
