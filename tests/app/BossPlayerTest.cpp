// The autoplay's boss player on the real scenes: a fight whose scene goes from under it is over, and
// the next fight comes when it is due.

#include "app/BossPlayer.hpp"

#include "combat/CombatKeys.hpp"
#include "core/GameManager.hpp"
#include "tests/scenes/GameSceneFixture.hpp"

namespace {

class BossPlayerTest : public GameSceneFixture {};

constexpr double kTaps = 4.0; // taps a second

TEST_F(BossPlayerTest, AFightWhoseSceneIsGoneIsOverAndTheNextOneSetsOffWhenDue) {
    // Gear that beats the boss within a cycle and outlasts its spores.
    Load(BattleScene::kIndex);
    const GameManager& gm = *GameManager::instance;
    inv().SetString(CombatKeys::DmgArmor, (gm.mobHealthForLevel[0] * 100).ToString());
    inv().SetString(CombatKeys::HpArmor, (gm.mobDamageForLevel[0] * 100).ToString());
    Load(BattleScene::kIndex);
    ASSERT_TRUE(BossPlayer::StrongEnough(*BattleScene::Find(), kTaps));

    BossPlayer boss;
    double clock = BossPlayer::kFirstVisit;
    ASSERT_TRUE(boss.Visit(*BattleScene::Find(), clock, kTaps));
    EXPECT_EQ(boss.fights(), 1);
    // On the way, then in the boss's scene.
    for (int i = 0; i < 50 && !BossScene::Find(); ++i) {
        he_->RunFor(0.1);
        clock += 0.1;
        ASSERT_TRUE(boss.Act(clock, kTaps)) << "on the way at " << clock;
    }
    ASSERT_NE(BossScene::Find(), nullptr);
    for (int i = 0; i < 30; ++i) {
        he_->RunFor(0.1);
        clock += 0.1;
        ASSERT_TRUE(boss.Act(clock, kTaps)) << "fighting at " << clock;
    }

    // The scene goes from under the fight: the fight is over.
    Load(BattleScene::kIndex);
    clock += 1.1;
    EXPECT_FALSE(boss.Act(clock, kTaps));
    EXPECT_FALSE(boss.Act(clock + 10.0, kTaps)) << "it stays over";
    // Too soon for the next fight; then it sets off again.
    EXPECT_FALSE(boss.Visit(*BattleScene::Find(), clock, kTaps));
    EXPECT_TRUE(boss.Visit(*BattleScene::Find(), BossPlayer::kFirstVisit + BossPlayer::kVisitEvery, kTaps));
    EXPECT_EQ(boss.fights(), 2);
}

} // namespace
