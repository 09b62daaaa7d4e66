// The helpers' camp (scene 9), played headless through the same pointer routing a finger uses.

#include "scenes/HelpersScene.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "platform/engine/Time.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/GameScenes.hpp"

#include <gtest/gtest.h>

namespace {

using eng::TestInput;

TEST(HelpersScene, AHiredHelpersCardBuysALevelPerTapAndOnWhileHeldTheOthersSayWhereTheyComeFrom) {
    eng::HeadlessEngine he;
    RegisterGameScenes(he.scenes());
    he.scenes().LoadSceneNow(HelpersScene::kIndex);
    InventorySaver& inv = *InventorySaver::inv;
    inv.AddNoQuestions(153, 2);
    inv.SetInt(CoreKeys::Level, 30);
    inv.SetString(CoreKeys::Money, "1000000");
    he.scenes().LoadSceneNow(HelpersScene::kIndex);
    he.RunFor(1.1); // the fade-in
    HelpersScene* s = HelpersScene::Find();
    ASSERT_NE(s, nullptr);

    ASSERT_TRUE(s->cards[0]->activeInHierarchy());
    EXPECT_FALSE(s->locked[0]->activeInHierarchy());
    EXPECT_EQ(s->helpers[0]->countText->text, "2");
    EXPECT_FALSE(s->whatTexts[0]->text.empty());
    for (std::size_t k = 1; k < 4; ++k) {
        EXPECT_FALSE(s->cards[k]->activeInHierarchy());
        EXPECT_TRUE(s->locked[k]->activeInHierarchy());
    }
    EXPECT_TRUE(s->homeButton->activeInHierarchy());

    // A tap lands on the card and buys one level.
    eng::GameObject* hit = TestInput::Tap(s->cards[0].get());
    ASSERT_NE(hit, nullptr);
    he.Frame();
    EXPECT_EQ(inv.saveData.savedCount[153], 3);
    EXPECT_EQ(s->helpers[0]->countText->text, "3");
    EXPECT_LT(s->ms->GetMoney(), BigAmount(1000000));

    // Holding buys on, up to the player's level.
    TestInput::Hold(s->cards[0].get(), he.engine(), 3.0);
    he.Frame();
    EXPECT_EQ(inv.saveData.savedCount[153], 30);
    EXPECT_EQ(s->helpers[0]->countText->text, "30");

    // Home leaves the camp.
    ASSERT_NE(TestInput::Tap(s->homeButton.get()), nullptr);
    he.RunFor(1.5);
    EXPECT_NE(he.scenes().ActiveSceneIndex(), HelpersScene::kIndex);
}

} // namespace
