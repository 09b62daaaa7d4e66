/*
 * Checks loading of text resources by name from a root folder. The fixture builds a small asset
 * tree in a temporary folder, makes it the root and resets that static setting afterwards. The
 * tests cover the optional ".txt" suffix, names that must not lead out of the root, and the
 * default root taken from the environment.
 */
#include "platform/services/Resources.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;
using eng::Resources;

namespace {

void Write(const fs::path& p, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(p, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = tmp.path() / "assets" / "resources";
        fs::create_directories(root / "folder");
        Write(root / "Plain", "plain");
        Write(root / "Table.txt", "1;2;3\n4;5;6\n");
        Write(root / "Both", "exact");
        Write(root / "Both.txt", "suffixed");
        Write(root / "folder.txt", "file beside a folder");
        // Placed directly above the root, so "../secret" would find a real file if names were not
        // checked.
        Write(tmp.path() / "assets" / "secret", "outside");
        Resources::SetRoot(root);
    }
    // The root is shared by the whole process and must not keep pointing at this test's deleted
    // folder.
    void TearDown() override { Resources::ResetRoot(); }
    TempDir tmp;
    fs::path root;
};

} // namespace

TEST_F(ResourcesTest, LoadsByNameWithOrWithoutTheTextSuffix) {
    EXPECT_EQ(Resources::Load("Plain"), "plain");
    EXPECT_EQ(Resources::Load("Table"), "1;2;3\n4;5;6\n");
    EXPECT_EQ(Resources::Load("Table.txt"), "1;2;3\n4;5;6\n");
    // An exact name wins over the suffixed one when both files exist.
    EXPECT_EQ(Resources::Load("Both"), "exact");
    EXPECT_EQ(Resources::Load("folder"), "file beside a folder"); // a folder is not a resource
    EXPECT_FALSE(Resources::Load("Nope"));
}

TEST_F(ResourcesTest, NamesCannotLeaveTheRoot) {
    for (const char* name : {"../secret", "..", ".", "", "/etc/passwd", "folder/../../secret", "a\\b"})
        EXPECT_FALSE(Resources::Load(name)) << name;
    // The explicit length keeps the zero byte in the name. Cut at that byte it would read "Plain"
    // and match an existing file.
    EXPECT_FALSE(Resources::Load(std::string("Plain\0x", 7)));
    EXPECT_TRUE(Resources::IsValidName("..hidden-but-inside"));
}

TEST_F(ResourcesTest, DefaultRootFollowsTheAssetVariable) {
    Resources::ResetRoot();
    const char* old = std::getenv("TAPFORGE_ASSET_DIR");
    // Copied before setenv, which may invalidate the pointer from getenv.
    const std::string saved = old ? old : "";
    setenv("TAPFORGE_ASSET_DIR", (tmp.path() / "assets").c_str(), 1);
    EXPECT_EQ(Resources::Root(), root);
    EXPECT_EQ(Resources::Load("Plain"), "plain");
    unsetenv("TAPFORGE_ASSET_DIR");
    // Without the variable the root comes from the compile-time macro of the same name. It follows
    // the change at once, so the earlier value was not kept.
    EXPECT_EQ(Resources::Root(), fs::path(TAPFORGE_ASSET_DIR) / "resources");
    if (old) setenv("TAPFORGE_ASSET_DIR", saved.c_str(), 1);
}
