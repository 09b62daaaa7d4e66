/*
 * Chooses the data and cloud folders from an option, then environment variables, then a default,
 * reading variables through the lookup passed in. Only Resolve creates anything. LocateCloud needs
 * the data folder already chosen, and compares paths by their text without following links.
 */
#include "platform/services/DataDir.hpp"

#include <cstdlib>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;

std::optional<std::string> DataDir::ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    // Copied, since a later change to the environment may invalidate the pointer.
    return std::string(v);
}

fs::path DataDir::Locate(const std::optional<fs::path>& cliDir, const EnvLookup& env) {
    if (cliDir && !cliDir->empty()) return *cliDir;
    auto get = [&](const char* name) -> std::optional<std::string> {
        auto v = env(name);
        // Without this, an empty HOME would yield a path relative to the working directory.
        if (v && v->empty()) return std::nullopt;
        return v;
    };
    if (auto v = get("TAPFORGE_DATA_DIR")) return fs::path(*v);
    if (auto v = get("XDG_DATA_HOME"); v && fs::path(*v).is_absolute()) return fs::path(*v) / "tapforge";
    if (auto v = get("HOME")) return fs::path(*v) / ".local" / "share" / "tapforge";
    throw DataDirError("no data folder: pass --data-dir DIR or set TAPFORGE_DATA_DIR, XDG_DATA_HOME or HOME");
}

fs::path DataDir::Resolve(const std::optional<fs::path>& cliDir, const EnvLookup& env) {
    const fs::path dir = Locate(cliDir, env);
    std::error_code ec;
    // An existing folder is not an error here; with ec, failures become DataDirError rather than
    // filesystem_error.
    fs::create_directories(dir, ec);
    if (ec) throw DataDirError("cannot create data folder " + dir.string() + ": " + ec.message());
    if (!fs::is_directory(dir, ec)) throw DataDirError("data folder " + dir.string() + " is not a folder");
    return dir;
}

namespace {

// The absolute, normal form without a trailing separator, for comparing folders by name.
fs::path Plain(const fs::path& p) {
    std::error_code ec;
    fs::path out = fs::absolute(p, ec);
    if (ec) out = p;
    out = out.lexically_normal();
    // "/a/b/" ends in an empty component that would upset the comparison in Within, so it becomes
    // "/a/b". The root stays "/".
    if (out.filename().empty() && out.has_parent_path()) out = out.parent_path();
    return out;
}

// Compares whole components, so /d/tapforge-cloud is not within /d/tapforge, while equal paths do
// count as within.
bool Within(const fs::path& inner, const fs::path& outer) {
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

} // namespace

fs::path DataDir::LocateCloud(const std::optional<fs::path>& cliDir, const fs::path& dataDir,
                              const EnvLookup& env) {
    const fs::path data = Plain(dataDir);
    fs::path cloud;
    if (cliDir && !cliDir->empty()) {
        cloud = *cliDir;
    } else if (auto v = env("TAPFORGE_CLOUD_DIR"); v && !v->empty()) {
        cloud = fs::path(*v);
    } else {
        // Built from the normalized path, because a trailing slash would leave filename() empty.
        cloud = data.parent_path() / (data.filename().string() + "-cloud");
    }
    // Covers the default too: with "/" as the data folder it becomes "/-cloud" and is refused.
    if (Within(Plain(cloud), data))
        throw DataDirError("the cloud folder " + cloud.string() + " must lie outside the data folder " +
                           dataDir.string());
    return cloud;
}

} // namespace eng
