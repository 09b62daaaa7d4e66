// The level-up panel: what each level pays, the halt of the game clock for a reward with extras, and
// every level's reward paid exactly once.

#include "progression/NewLevelShow.hpp"
#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "platform/engine/Time.hpp"
#include "progression/PendingRegard.hpp"
#include "progression/ProgressionKeys.hpp"
#include "tests/combat/CombatScene.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// The cases fit 5 points at multiples of 50, 3 at other multiples of 10 and 1 elsewhere. 50 and
// 100 are multiples of both, so the larger reward has to be tested for first.
TEST(LevelRewardFormulas, SpellPointsByLevel) {
    struct Case {
        int level, points;
    };
    for (const Case c : {Case{50, 5}, Case{100, 5}, Case{40, 3}, Case{10, 3}, Case{41, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(NewLevelShow::SpellPointsFor(c.level), c.points);
    }
}

// A battle scene with a money system and a level-up panel that starts hidden. Rewards with extras
// exist for levels 2 and 3 only, so level 1 is a plain one and level 4 adds nothing but diamonds
// and points.
class NewLevelShowTest : public ::testing::Test, public CombatScene {
  protected:
    NewLevelShowTest() {
        // The time scale is global and outlives a test. It is set here and again in the
        // destructor, so a test that stops while the clock is halted does not freeze the next one.
        eng::Time::SetTimeScale(1.0f);
        inv().allItems.assign(180, InventoryItem{});
        eng::GameObject* msObj = eng::GameObject::Create("MS");
        msObj->tag = "MS";
        ms = msObj->AddComponent<MoneySystem>();
        take = eng::GameObject::Create("TakeCard");
        take->SetActive(false);
        panel = eng::GameObject::Create("NewLevel");
        panel->SetActive(false);
        desc = eng::GameObject::Create("Message", take);
        show = panel->AddComponentWith<NewLevelShow>([&](NewLevelShow& n) {
            // One entry for each level from 0 to 1000, indexed by the level itself.
            n.regards.resize(1001);
            // The zero between the two ids makes the payment go past it to reach 102, which the
            // tests check in the inventory.
            n.regards[2].idItem = {101, 0, 102};
            n.regards[3].discription = {"ru", "en", "uk", "hi"};
            n.takePanel = take;
            n.descPanel = desc;
            n.description = desc->AddComponent<eng::Text>();
            n.diamondText = panel->AddComponent<eng::Text>();
        });
        Frame();
    }
    ~NewLevelShowTest() override { eng::Time::SetTimeScale(1.0f); }

    // The player reaches level L and shows the panel, as the player component does.
    void Reach(int L) {
        // LevelGained takes no level, so the new one must already be in the store when it is
        // called.
        inv().SetInt(CoreKeys::Level, L);
        panel->SetActive(true);
        show->LevelGained();
    }
    BigAmount Diamonds() { return ms->GetDiamonds(); }
    int Points() { return inv().GetInt(CoreKeys::SkillPoint, 0); }
    int Held(int id) { return inv().saveData.savedCount[id]; }
    // Runs until `pred` holds; the real seconds it took, or -1.
    double Until(const std::function<bool()>& pred, double limit = 10.0) {
        // The condition is tested before the frame, so one that already holds gives 0. The -1 on a
        // timeout fails both the EXPECT_NEAR and the EXPECT_GE checks of the callers.
        for (double t = 0; t < limit; t += eng::HeadlessEngine::kFrame) {
            if (pred()) return t;
            Frame();
        }
        return -1.0;
    }

    MoneySystem* ms = nullptr;
    eng::GameObject* panel = nullptr;
    eng::GameObject* take = nullptr;
    eng::GameObject* desc = nullptr;
    NewLevelShow* show = nullptr;
};

TEST_F(NewLevelShowTest, DiamondsAreTheKillsTheLevelsExperienceTakes) {
    gm().expForLevel[7] = BigAmount(1000);
    gm().mobExpForLevel[7] = BigAmount(30);
    // 1000 experience at 30 a kill is 33.3 kills, paid as 33 diamonds.
    EXPECT_EQ(NewLevelShow::DiamondsFor(7), 33);
    // A zero here would be the divisor, so it has to be caught before the division.
    gm().mobExpForLevel[7] = BigAmount(0);
    EXPECT_EQ(NewLevelShow::DiamondsFor(7), 0) << "a table without the figure pays nothing";
}

TEST_F(NewLevelShowTest, APlainLevelPaysAtOnceAndNeverTouchesTheClock) {
    Reach(1);
    EXPECT_EQ(Diamonds(), 10);
    EXPECT_EQ(Points(), 1);
    EXPECT_EQ(show->diamondText->text, "10");
    EXPECT_EQ(inv().GetInt(ProgressionKeys::RegardLevel, 0), 1);
    EXPECT_FALSE(take->activeSelf());
    // The expectation sits inside the condition, so it runs on each frame until the panel hides
    // and would catch even a brief halt.
    const double hidden = Until([&] {
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
        return !panel->activeSelf();
    });
    EXPECT_NEAR(hidden, show->plainSeconds, 0.1);
    show->TakeRegard();
    EXPECT_EQ(Diamonds(), 10) << "paid once";
}

TEST_F(NewLevelShowTest, ALevelWithItemsHaltsTheClockUntilTheRewardIsTakenThenBringsItBack) {
    // RegardLevel holds the last level already paid. With 1 stored, level 2 is the only one owed;
    // otherwise level 1 would be paid along with it and the sums below would differ.
    inv().SetInt(ProgressionKeys::RegardLevel, 1);
    Reach(2);
    EXPECT_TRUE(take->activeSelf());
    EXPECT_EQ(Diamonds(), 0) << "nothing is paid before it is taken";
    const double halted = Until([] { return eng::Time::timeScale() == 0.0f; });
    EXPECT_NEAR(halted, 1.0, 0.1);
    // Twenty seconds with the clock at zero show that the panel waits for the player and does not
    // pay by itself.
    RunFor(20.0);
    EXPECT_EQ(Held(101), 0);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);

    show->TakeRegard();
    EXPECT_EQ(Diamonds(), 10);
    EXPECT_EQ(Points(), 1);
    EXPECT_EQ(Held(101), 1);
    EXPECT_EQ(Held(102), 1);
    const double back = Until([] { return eng::Time::timeScale() == 1.0f; });
    EXPECT_NEAR(back, 2.25, 0.1);
    // The clock comes back first; the panel is checked one frame later, when it has closed.
    Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(take->activeSelf());
    show->TakeRegard();
    EXPECT_EQ(Held(101), 1) << "a second press pays nothing";
}

TEST_F(NewLevelShowTest, PausingTheAppWithARewardOnScreenPaysItOnceAndResumes) {
    inv().SetInt(ProgressionKeys::RegardLevel, 2);
    Reach(3);
    RunFor(3.0);
    // The pause has to arrive while the clock is halted, or the test would not show that paying
    // this way also gets the clock running again.
    ASSERT_EQ(eng::Time::timeScale(), 0.0f);
    show->OnApplicationPause(true);
    EXPECT_EQ(Diamonds(), 10);
    show->OnApplicationPause(true);
    show->OnApplicationQuit();
    EXPECT_EQ(Diamonds(), 10);
    // The lower bound also rules out the -1 that Until returns when the clock does not come back.
    EXPECT_GE(Until([] { return eng::Time::timeScale() == 1.0f; }), 2.0);
    Frame();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(NewLevelShowTest, SeveralLevelsGainedAtOnceArePaidEveryOneByTheSinglePanel) {
    Reach(1); // plain: paid at once, the panel stays a moment
    ASSERT_EQ(Diamonds(), 10);
    // One kill brings levels 2, 3 and 4 while the panel is still up.
    for (int L = 2; L <= 4; ++L) {
        inv().SetInt(CoreKeys::Level, L);
        show->LevelGained();
    }
    EXPECT_TRUE(take->activeSelf()) << "level 2 has items, level 3 a message";
    // The text sums what is still owed: 10 each for levels 2, 3 and 4. Level 1's 10 is already
    // paid, so the total after taking is 40.
    EXPECT_EQ(show->diamondText->text, "30");
    EXPECT_EQ(show->description->text, "ru");
    show->TakeRegard();
    EXPECT_EQ(Diamonds(), 40);
    EXPECT_EQ(Points(), 4);
    EXPECT_EQ(Held(101), 1);
    EXPECT_EQ(inv().GetInt(ProgressionKeys::RegardLevel, 0), 4);
}

TEST_F(NewLevelShowTest, ARewardLeftOnScreenWhenTheSceneGoesIsPaidWhenTheBattleOpensAgain) {
    inv().SetInt(ProgressionKeys::RegardLevel, 1);
    Reach(2);
    RunFor(3.0);
    panel->SetActive(false); // the scene is left (or the process died) before the reward was taken
    EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the clock is given back";
    EXPECT_EQ(Diamonds(), 0);
    // Level 2 is stored while the last paid level is still 1, and that gap is what marks a reward
    // as pending.
    EXPECT_TRUE(NewLevelShow::Pending());

    eng::GameObject::Create("PendingRegard")->AddComponentWith<PendingRegard>([&](PendingRegard& p) {
        p.panel = panel;
    });
    Frame();
    EXPECT_TRUE(panel->activeSelf());
    show->TakeRegard();
    EXPECT_EQ(Held(101), 1);
    EXPECT_FALSE(NewLevelShow::Pending());

    // A rebirth starts the levels again: level 1 of the new life pays.
    inv().SetInt(CoreKeys::Level, 0);
    // The last paid level is now above the current one, which must not count as a debt.
    EXPECT_FALSE(NewLevelShow::Pending());
    // The panel from the earlier reward has to close first, so that Reach opens it afresh.
    Until([&] { return !panel->activeSelf(); });
    const BigAmount before = Diamonds();
    Reach(1);
    EXPECT_EQ(Diamonds(), before + BigAmount(10));
}

TEST_F(NewLevelShowTest, TheTutorialStepsAdvanceOnlyWhileTheTutorialRuns) {
    std::vector<int> steps;
    // The listener is held in a named local so that it stays connected for both halves of the
    // test.
    const eng::ScopedListener l = show->tutorialStep.Listen([&](int L) { steps.push_back(L); });
    inv().SetInt(CombatKeys::Guide, 4);
    inv().SetInt(ProgressionKeys::RegardLevel, 2);
    Reach(3);
    show->TakeRegard();
    EXPECT_EQ(inv().GetInt(CombatKeys::Guide, 0), 5);
    EXPECT_THAT(steps, ElementsAre(3));

    Until([&] { return !panel->activeSelf(); });
    inv().SetInt(CombatKeys::Guide, 19); // the player declined the tutorial
    inv().SetInt(CoreKeys::Level, 9);
    // Level 9 is marked as paid, so only level 10 is owed and the unchanged step cannot come from
    // some other level.
    inv().SetInt(ProgressionKeys::RegardLevel, 9);
    Reach(10);
    EXPECT_EQ(inv().GetInt(CombatKeys::Guide, 0), 19);
    EXPECT_THAT(steps, ElementsAre(3));
}

// A level reached off the expected step moves the tutorial neither back nor past steps not yet seen.
TEST_F(NewLevelShowTest, ALevelStepNeverMovesTheTutorialBackOrSkipsSteps) {
    struct Case {
        int level, before;
    };
    // Level 3 moves step 4 to 5, so a player already at 13 would be thrown back. Level 10 reached
    // at step 8 is the other case: the steps in between have not been seen.
    for (const Case c : {Case{3, 13}, Case{10, 8}}) {
        Until([&] { return !panel->activeSelf(); });
        inv().SetInt(CombatKeys::Guide, c.before);
        inv().SetInt(CoreKeys::Level, c.level - 1);
        inv().SetInt(ProgressionKeys::RegardLevel, c.level - 1);
        Reach(c.level);
        show->TakeRegard();
        EXPECT_EQ(inv().GetInt(CombatKeys::Guide, 0), c.before) << "level " << c.level;
    }
}

} // namespace
