// The autoplay's idle player on the real scenes: a visit to the caves whose scene goes from under it
// is over, and the next visit comes when it is due.

#include "app/IdlePlayer.hpp"

#include "scenes/CavesScene.hpp"
#include "tests/scenes/GameSceneFixture.hpp"

namespace {

class IdlePlayerTest : public GameSceneFixture {};

TEST_F(IdlePlayerTest, ACaveVisitWhoseSceneIsGoneIsOverAndTheNextOneSetsOffWhenDue) {
    Load(BattleScene::kIndex);
    IdlePlayer idle;
    double clock = IdlePlayer::kFirstCaves;
    ASSERT_TRUE(idle.Visit(*BattleScene::Find(), clock));
    for (int i = 0; i < 50 && !CavesScene::Find(); ++i) {
        he_->RunFor(0.2);
        clock += 0.2;
        ASSERT_TRUE(idle.Act(clock)) << "on the way at " << clock;
    }
    ASSERT_NE(CavesScene::Find(), nullptr);
    clock += 1.0;
    ASSERT_TRUE(idle.Act(clock)) << "arrived";

    // The scene goes from under the visit: it is over.
    Load(BattleScene::kIndex);
    clock += 2.0;
    EXPECT_FALSE(idle.Act(clock));
    EXPECT_FALSE(idle.away());
    EXPECT_FALSE(idle.Visit(*BattleScene::Find(), clock)) << "too soon for the next one";
    EXPECT_TRUE(idle.Visit(*BattleScene::Find(), IdlePlayer::kFirstCaves + IdlePlayer::kCavesEvery));
}

} // namespace
