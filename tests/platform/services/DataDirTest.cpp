/*
 * Checks how the data folder and the cloud folder are chosen from a command-line value,
 * environment variables and defaults, and how the data folder is created. The environment is
 * passed in as a lookup function, so the cases run on made-up variables and leave the real process
 * environment alone. Choosing a path is tested on paths that need not exist; creating one is
 * tested inside a temporary folder.
 */
#include "platform/services/DataDir.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace fs = std::filesystem;
using eng::DataDir;

namespace {

// The map is moved into the returned closure, so the lookup stays valid after this function
// returns. An absent name gives nullopt, which keeps "unset" distinct from "set but empty".
DataDir::EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

} // namespace

TEST(DataDir, LocatesByOptionThenVariablesInOrder) {
    const std::map<std::string, std::string> all = {
        {"TAPFORGE_DATA_DIR", "/t/data"}, {"XDG_DATA_HOME", "/x/share"}, {"HOME", "/home/u"}};
    struct Case {
        std::optional<fs::path> cli;
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    // The first rows drop one source at a time, so each expected path shows the next one in line.
    // The option and TAPFORGE_DATA_DIR are used as they stand, while the XDG and HOME results get
    // the game's own subfolder appended.
    const Case cases[] = {
        {fs::path("/cli/dir"), all, "/cli/dir"},
        {std::nullopt, all, "/t/data"},
        {std::nullopt, {{"XDG_DATA_HOME", "/x/share"}, {"HOME", "/home/u"}}, "/x/share/tapforge"},
        {std::nullopt, {{"HOME", "/home/u"}}, "/home/u/.local/share/tapforge"},
        // Empty values count as unset; a relative XDG_DATA_HOME is not used.
        {fs::path(""),
         {{"TAPFORGE_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/tapforge"},
        {std::nullopt, {{"XDG_DATA_HOME", "rel/share"}, {"HOME", "/h"}}, "/h/.local/share/tapforge"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataDir::Locate(c.cli, FakeEnv(c.env)), c.expected);
    // With no option and no variables there is nothing to fall back on, so this must throw and not
    // return an empty or relative path.
    EXPECT_THROW(DataDir::Locate(std::nullopt, FakeEnv({})), eng::DataDirError);
}

TEST(DataDir, TheCloudFolderIsGivenOrBesideTheDataFolderAndNeverInsideIt) {
    struct Case {
        std::optional<fs::path> cli;
        std::map<std::string, std::string> env;
        fs::path data;
        fs::path expected; // empty: refused
    };
    // A trailing slash on the data folder must not change the outcome: "/d/game/" gives
    // "/d/game-cloud", not a name inside the folder. Likewise "/d/game/./cloud" has to be
    // recognised as lying inside "/d/game/" despite the extra dot.
    const Case cases[] = {
        {fs::path("/sync/cloud"), {{"TAPFORGE_CLOUD_DIR", "/env/cloud"}}, "/d/tapforge", "/sync/cloud"},
        {std::nullopt, {{"TAPFORGE_CLOUD_DIR", "/env/cloud"}}, "/d/tapforge", "/env/cloud"},
        {std::nullopt, {}, "/home/u/.local/share/tapforge", "/home/u/.local/share/tapforge-cloud"},
        {std::nullopt, {{"TAPFORGE_CLOUD_DIR", ""}}, "/d/game/", "/d/game-cloud"},
        {fs::path("/d/game"), {}, "/d/game", {}},
        {fs::path("/d/game/./cloud"), {}, "/d/game/", {}},
        {fs::path("/d/gamecloud"), {}, "/d/game", "/d/gamecloud"}, // a sibling, not a child
    };
    for (const auto& c : cases) {
        if (c.expected.empty())
            EXPECT_THROW(DataDir::LocateCloud(c.cli, c.data, FakeEnv(c.env)), eng::DataDirError) << c.data;
        else
            EXPECT_EQ(DataDir::LocateCloud(c.cli, c.data, FakeEnv(c.env)), c.expected) << c.data;
    }
}

TEST(DataDir, ResolveCreatesTheFolderOrSaysWhyNot) {
    TempDir tmp;
    const fs::path nested = tmp.path() / "a" / "b" / "tapforge";
    EXPECT_EQ(DataDir::Resolve(std::nullopt, FakeEnv({{"TAPFORGE_DATA_DIR", nested.string()}})), nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(DataDir::Resolve(nested, FakeEnv({})), nested); // already there

    const fs::path file = tmp.path() / "plainfile";
    std::ofstream(file) << "x";
    // Neither path can become a folder: the first is a regular file, the second would need that
    // file to be a parent folder.
    for (const fs::path& bad : {file, file / "sub"}) {
        try {
            DataDir::Resolve(bad, FakeEnv({}));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const eng::DataDirError& e) {
            // The message has to name the refused path, so the user can tell which setting to
            // correct.
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
        }
    }
}
