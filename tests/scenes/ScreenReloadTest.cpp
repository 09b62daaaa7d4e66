// F5 in the window: edited screen files, captions and content tables rebuild the open scene in place,
// the save record kept; a bad file keeps the last good build and content and shows its error.

#include "scenes/ScreenReload.hpp"

#include "combat/CombatKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/Localization.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/Boot.hpp"
#include "scenes/GameScenes.hpp"
#include "scenes/UiKit.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Slurps the whole file through its stream buffer, line breaks included, so patterns may span a
// line end. A file that cannot be opened gives an empty string, which Replace then reports as a
// missing pattern.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Swaps the first match only. The pattern must be present: an edit that silently changed nothing
// would let the later checks pass or fail for the wrong reason. The failed assertion leaves this
// helper, not the calling test.
void Replace(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = Read(p);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream is flushed and closed at the end of this statement, so a reload right
    // after it reads the complete file.
    std::ofstream(p) << text;
}

// Four reloads share one world, and edits pile up on disk. The map name shows it: "Copper Hills"
// becomes "Copper Dunes" in the good reload, then "Copper Fields" waits on disk through three
// failing ones while the content in use stays at "Copper Dunes".
TEST(ScreenReload, AnEditedFileRebuildsTheOpenSceneAndABadOneKeepsTheLastGoodBuild) {
    // The process id keeps test processes running side by side out of each other's directory; the
    // removal below clears what an earlier process with the same id left.
    const fs::path tmp = fs::temp_directory_path() / ("tf-reload-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    const fs::path assets = tmp / "assets";
    fs::create_directories(assets);
    fs::create_directories(tmp / "data");
    const fs::path shipped = TAPFORGE_ASSET_DIR;
    for (const char* dir : {"ui", "strings", "icons", "content"})
        fs::copy(shipped / dir, assets / dir, fs::copy_options::recursive);
    fs::create_directories(assets / "sounds");
    fs::copy_file(shipped / "sounds" / "sounds.json", assets / "sounds" / "sounds.json");
    fs::copy_file(shipped / "achievements.json", assets / "achievements.json");
    {
        // Declared before the world, so it is destroyed after it; both are gone before the
        // directory is removed.
        GameBoot boot(tmp / "data");
        eng::HeadlessEngine world;
        // The scenes and the reloads share this one object, so a reload shows through the pointer
        // the scenes already hold.
        const auto content = std::make_shared<ContentRegistry>(ContentRegistry::Load(assets));
        RegisterGameScenes(world.scenes(), content);
        world.scenes().LoadSceneNow(0);
        world.RunFor(1.1);
        InventorySaver* store = InventorySaver::inv;
        ASSERT_NE(store, nullptr);
        store->SetInt(CombatKeys::Guide, 7);
        // Looked up anew on each call, because a rebuild replaces the object; the height is kept
        // as a plain number for the same reason.
        auto tagline = [&] { return world.engine().FindByName("Tagline"); };
        const float before = tagline()->GetComponent<eng::RectTransform>()->WorldRect().h;

        Replace(assets / "ui" / "menu.json", "{\"name\": \"Tagline\",",
                "{\"name\": \"Tagline\", \"scale\": 2,");
        Replace(assets / "strings" / "common.json", "\"Play\"", "\"Fight\"");
        Replace(assets / "content" / "maps.json", "\"Copper Hills\",\n", "\"Copper Dunes\",\n");
        Replace(assets / "content" / "caves.json", "\"time\": 300,", "\"time\": 240,");
        // An empty string means success. The tables are checked at once, the widgets only after
        // some frames have run.
        EXPECT_EQ(ReloadScreens(world.engine(), *content, assets), "");
        EXPECT_EQ(content->maps().Map(0).mapName, "Copper Dunes");
        EXPECT_EQ(content->caves().caves[0].time, 240);
        world.RunFor(0.1);
        EXPECT_EQ(tagline()->GetComponent<eng::RectTransform>()->WorldRect().h, before * 2.0f);
        eng::GameObject* caption = world.engine().FindByName("PlayButton")->GetChild(1)->GetChild(1);
        EXPECT_EQ(caption->GetComponent<Localization>()->localization[1], "Fight");
        EXPECT_EQ(InventorySaver::inv, store);
        EXPECT_EQ(store->GetInt(CombatKeys::Guide, 0), 7);

        Replace(assets / "ui" / "menu.json", "\"style\": \"tagline\"", "\"style\": \"tagline_huge\"");
        // Object identity is the proof here: the same pointer after the reload and a few frames
        // means the scene was not rebuilt.
        eng::GameObject* built = tagline();
        // A good content edit beside a bad screen file: neither is taken.
        Replace(assets / "content" / "maps.json", "\"Copper Dunes\",\n", "\"Copper Fields\",\n");
        const std::string problem = ReloadScreens(world.engine(), *content, assets);
        EXPECT_NE(problem.find("menu.json:"), std::string::npos) << problem;
        EXPECT_NE(problem.find("Tagline: unknown style \"tagline_huge\""), std::string::npos) << problem;
        world.RunFor(0.1);
        EXPECT_EQ(tagline(), built) << "a bad file rebuilt the scene";
        EXPECT_EQ(content->maps().Map(0).mapName, "Copper Dunes");
        // A bad content file: its file and line are shown, the content in use stays.
        Replace(assets / "ui" / "menu.json", "\"style\": \"tagline_huge\"", "\"style\": \"tagline\"");
        Replace(assets / "content" / "enemies.json", "\"hpMult\": 100,", "\"hpMult\": \"lots\",");
        const std::string bad = ReloadScreens(world.engine(), *content, assets);
        EXPECT_NE(bad.find("enemies.json:"), std::string::npos) << bad;
        EXPECT_NE(bad.find("hpMult: expected a whole number"), std::string::npos) << bad;
        world.RunFor(0.1);
        EXPECT_EQ(tagline(), built) << "a bad content file rebuilt the scene";
        EXPECT_EQ(content->maps().Map(0).mapName, "Copper Dunes");
        // A bad table of the last ones read: the good map edit still on disk is not taken either.
        Replace(assets / "content" / "enemies.json", "\"hpMult\": \"lots\",", "\"hpMult\": 100,");
        // The first brace opens the outermost object, so the unknown key lands at the top level of
        // the table.
        Replace(assets / "content" / "level_rewards.json", "{", "{\"surprise\": 1, ");
        const std::string badLast = ReloadScreens(world.engine(), *content, assets);
        EXPECT_NE(badLast.find("level_rewards.json:"), std::string::npos) << badLast;
        EXPECT_EQ(content->maps().Map(0).mapName, "Copper Dunes");
        EXPECT_EQ(content->caves().caves[0].time, 240);
        eng::GameObject* shown = world.engine().FindByName(ScreenReloadNames::kProblem);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->activeInHierarchy());
        world.engine().SendApplicationQuit();
    }
    // Later builds in this process read the shipped files again.
    UiKit::ReloadKit(TAPFORGE_ASSET_DIR);
    fs::remove_all(tmp);
}

} // namespace
