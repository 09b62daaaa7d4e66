/*
 * Maps a checked name to a file under the current root and reads it whole, working out the root
 * again on each Load.
 */
#include "platform/services/Resources.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef TAPFORGE_ASSET_DIR
#define TAPFORGE_ASSET_DIR "assets"
#endif

namespace eng {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path>& OverrideRoot() {
    // Built on first use, so it is ready even for callers that run during static initialization.
    static std::optional<fs::path> root;
    return root;
}

std::optional<std::string> ReadRegularFile(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

} // namespace

void Resources::SetRoot(const fs::path& root) {
    OverrideRoot() = root;
}
void Resources::ResetRoot() {
    OverrideRoot().reset();
}

fs::path Resources::Root() {
    if (OverrideRoot()) return *OverrideRoot();
    const char* env = std::getenv("TAPFORGE_ASSET_DIR");
    // A variable set to an empty string counts as unset. "resources" is appended here, but not to
    // a root given to SetRoot.
    return fs::path(env && *env ? env : TAPFORGE_ASSET_DIR) / "resources";
}

bool Resources::IsValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; without it the view would end there.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> Resources::Load(std::string_view name) {
    if (!IsValidName(name)) return std::nullopt;
    const fs::path root = Root();
    // The exact name wins over the one with ".txt".
    if (auto text = ReadRegularFile(root / std::string(name))) return text;
    return ReadRegularFile(root / (std::string(name) + ".txt"));
}

} // namespace eng
