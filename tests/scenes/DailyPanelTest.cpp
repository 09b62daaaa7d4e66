// The daily reward panel as the menu's daily tab holds it, played through the pointer routing a finger
// uses: the day's first opening shows it, a row unlocks by play time and is taken, open-all through its
// ad, and the keys of row 1 for an ad.

#include "scenes/DailyPanel.hpp"

#include "core/InventorySaver.hpp"
#include "idle/IdleKeys.hpp"
#include "idle/TimeCountDown.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/Boot.hpp"
#include "scenes/UiKit.hpp"
#include "services/MonetizeManager.hpp"
#include "tests/scenes/GameSceneFixture.hpp"
#include "timers/TimersKeys.hpp"

#include <gtest/gtest.h>

namespace {

class DailyPanelTest : public ::testing::Test {
  protected:
    DailyPanelTest() { BootPersistentObjects(he_.engine(), *content_); }
    void Tap(eng::GameObject* control) { TapLikeAFinger(he_, control); }
    void Tap(eng::Component* c) { Tap(c->gameObject()); }
    InventorySaver& inv() { return *InventorySaver::inv; }

    const std::shared_ptr<const ContentRegistry> content_ = ContentRegistry::Shipped();
    eng::HeadlessEngine he_{eng::DateTime::FromParts(2025, 6, 1, 12, 0, 0, eng::DateTimeKind::Local)};
};

TEST_F(DailyPanelTest, TheDailyPanelPaysItsRowsByPlayTime) {
    DailyPanel panel;
    he_.Frame(); // today's start
    {
        eng::Engine::BuildScope scope(he_.engine());
        eng::GameObject::Create("MonetizeManager")->AddComponent<MonetizeManager>();
        panel = DailyPanel::Build(UiKit::CreateCanvas("MenuCanvas", 0), content_->daily());
    }
    he_.RunFor(1.5);
    EXPECT_TRUE(panel.root->activeInHierarchy()) << "the day's first opening shows it";
    EXPECT_FALSE(panel.take[0]->interactable);
    TimeCountDown::instance->timeInSec = 901;
    he_.RunFor(1.1);
    ASSERT_TRUE(panel.take[0]->interactable);
    EXPECT_FALSE(panel.take[1]->interactable);
    Tap(panel.take[0].get());
    EXPECT_TRUE(panel.popup->activeInHierarchy());
    Tap(panel.popup.get());
    EXPECT_TRUE(inv().HasKey(IdleKeys::FirstRwdTaken));
    EXPECT_FALSE(panel.take[0]->interactable);

    // Open-all through its ad (the gateway grants at once), then the keys of row 1 for an ad.
    Tap(panel.openAll.get());
    he_.RunFor(1.1);
    ASSERT_TRUE(panel.takeAd[1]->gameObject()->activeInHierarchy());
    Tap(panel.takeAd[1].get());
    Tap(panel.popup.get());
    EXPECT_EQ(inv().saveData.savedCount[ItemIds::Key], 3);

    // Row 2's buff for an ad: an hour of it waits for the battle.
    Tap(panel.takeAd[2].get());
    float granted = 0;
    for (SaveKey k : {TimersKeys::DamageBuffChecker, TimersKeys::ExpBuffChecker, TimersKeys::GoldBuffChecker})
        granted += inv().GetFloat(k, 0.0f);
    EXPECT_EQ(granted, 3600.0f);
}

} // namespace
