#include "frontend/AchievementNotice.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/EngineAll.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "scenes/Boot.hpp"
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
        BootPersistentObjects(world.engine());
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
}

} // namespace
