#include "frontend/AchievementNotice.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/EngineAll.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/Boot.hpp"
#include "scenes/ScreenshotNotice.hpp"
#include "scenes/UiKit.hpp"
#include "services/GameServiceManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The boot step wires the game service's unlocks to the notice above every scene: each accepted unlock
// shows its title in the stored language for a few real seconds, several one after another.
TEST(AchievementNoticeTest, UnlocksShowTheirTitlesOneAfterAnother) {
    const fs::path dir = fs::temp_directory_path() / ("tf-notice-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        GameBoot boot(dir);
        eng::HeadlessEngine world;
        BootPersistentObjects(world.engine(), *ContentRegistry::Shipped());
        world.Frame();
        ASSERT_NE(AchievementNotice::instance, nullptr);
        ASSERT_NE(GameServiceManager::instance, nullptr);
        AchievementNotice& notice = *AchievementNotice::instance;
        ASSERT_TRUE(notice.panel);
        EXPECT_FALSE(notice.panel->activeSelf());

        InventorySaver::inv->SetInt(CoreKeys::Languague, 1);
        const AchievementDef* tenth =
            GameServiceManager::instance->FindAchievement(GameServiceManager::instance->achieveName()[12]);
        const AchievementDef* hundredth =
            GameServiceManager::instance->FindAchievement(GameServiceManager::instance->achieveName()[13]);
        ASSERT_NE(tenth, nullptr);
        ASSERT_NE(hundredth, nullptr);

        GameServiceManager::instance->SetAchieve(12);
        GameServiceManager::instance->SetAchieve(13);
        world.Frame();
        EXPECT_TRUE(notice.panel->activeSelf());
        EXPECT_NE(notice.text->text.find(tenth->title[1]), std::string::npos) << notice.text->text;

        // The game's time may stand still (a panel holds it at 0); the notice still moves on.
        eng::Time::SetTimeScale(0.0f);
        world.RunFor(notice.showSeconds + 0.1);
        EXPECT_TRUE(notice.panel->activeSelf());
        EXPECT_NE(notice.text->text.find(hundredth->title[1]), std::string::npos) << notice.text->text;
        world.RunFor(notice.showSeconds + 0.1);
        EXPECT_FALSE(notice.panel->activeSelf());
        EXPECT_FALSE(notice.showing());
    }
    fs::remove_all(dir);
    fs::remove_all(dir.string() + "-cloud");
}

// F12's notice takes the same place: the notice band under the battle's top bar, in the player's
// language, with its own icon; the next achievement has its trophy back.
TEST(AchievementNoticeTest, ScreenshotNoticesSaySavedOrFailedInTheNoticeBand) {
    eng::HeadlessEngine world;
    BootPersistentObjects(world.engine(), *ContentRegistry::Shipped());
    world.Frame();
    ASSERT_NE(AchievementNotice::instance, nullptr);
    AchievementNotice& notice = *AchievementNotice::instance;
    ASSERT_TRUE(notice.icon);
    for (int language = 0; language < 4; ++language) {
        SCOPED_TRACE(language);
        InventorySaver::Store().SetInt(CoreKeys::Languague, language);
        ShowScreenshotNotice(true, "tapforge-2026-06-01-120000.png");
        ShowScreenshotNotice(false, "");
        world.Frame();
        ASSERT_TRUE(notice.panel->activeSelf());
        EXPECT_EQ(notice.text->text,
                  UiKit::Strings().Format("screenshot_saved", language, {"tapforge-2026-06-01-120000.png"}));
        EXPECT_NE(notice.text->text.find("tapforge-2026-06-01-120000.png"), std::string::npos);
        EXPECT_EQ(notice.icon->sprite, "check-mark");
        const eng::UiRect band = eng::UiSystem::WorldRect(notice.panel.get());
        EXPECT_GE(band.y, 304.0f);
        EXPECT_LE(band.y + band.h, 424.0f);
        world.RunFor(notice.showSeconds + 0.1);
        EXPECT_EQ(notice.text->text, UiKit::Strings().Get("screenshot_failed", language));
        EXPECT_EQ(notice.icon->sprite, "cancel");
        world.RunFor(notice.showSeconds + 0.1);
        EXPECT_FALSE(notice.panel->activeSelf());
    }
    notice.Show("no-such-achievement");
    world.Frame();
    EXPECT_EQ(notice.icon->sprite, "trophy");
}

} // namespace
