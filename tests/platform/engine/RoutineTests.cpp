/*
 * Starts coroutines on a component and watches how far they get while the world advances. Each
 * routine bumps a shared probe after its waits, and a guard local in most of them counts destroyed
 * frames, so a test can tell a finished or stopped routine from a leaked one. The fixture creates
 * the runner and connects its probe before any routine starts. The cases cover each kind of wait,
 * nesting, stopping, delayed calls and exceptions.
 */
#include "EngineTestSupport.hpp"

using namespace eng;

namespace {
// Counts how far a routine got; the guard proves the frame was destroyed (locals' destructors ran).
struct Probe {
    int steps = 0;
    int framesDestroyed = 0;
};
struct Guard {
    Probe* probe;
    ~Guard() { ++probe->framesDestroyed; }
};

struct Runner : Component {
    Probe* probe = nullptr;

    Routine WaitSeconds(float s) {
        Guard g{probe};
        co_await Seconds(s);
        ++probe->steps;
    }
    Routine WaitReal(float s) {
        Guard g{probe};
        co_await RealSeconds(s);
        ++probe->steps;
    }
    Routine EveryFrame(int n) {
        Guard g{probe};
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            ++probe->steps;
        }
    }
    // Never returns by itself, so it ends only when it is stopped or its owner goes away.
    Routine EveryFixedStep() {
        for (;;) {
            co_await NextFixedStep();
            ++probe->steps;
        }
    }
    // The flag is read through a pointer on later frames, so it must outlive the routine.
    Routine WaitFor(const bool* flag) {
        co_await Until([flag] { return *flag; });
        ++probe->steps;
    }
    Routine Child(int add) {
        Guard g{probe};
        co_await Seconds(1.0f);
        probe->steps += add;
    }
    Routine Parent() {
        Guard g{probe};
        // Each awaited child runs to its end before the parent goes on, so the steps read 10, then
        // 110, then 111.
        co_await Child(10);
        co_await Child(100);
        probe->steps += 1;
    }
    Routine StopsItself() {
        Guard g{probe};
        co_await NextFrame();
        ++probe->steps;
        gameObject()->SetActive(false); // kills this very routine; it must finish its step safely
        ++probe->steps;
        co_await NextFrame();
        probe->steps += 1000;
    }
};

class RoutineTest : public EngineTest {
  protected:
    Probe probe;
    Runner* runner = nullptr;
    void SetUp() override {
        runner = GameObject::Create("runner")->AddComponent<Runner>();
        // The guards copy this pointer when a routine begins, so it has to be set before the first
        // StartRoutine.
        runner->probe = &probe;
    }
};
} // namespace

TEST_F(RoutineTest, SecondsAreScaledAndRealSecondsAreNot) {
    runner->StartRoutine(runner->WaitSeconds(1.0f));
    runner->StartRoutine(runner->WaitReal(1.0f));
    Time::SetTimeScale(0.0f);
    world.RunFor(2.0);
    EXPECT_EQ(probe.steps, 1) << "only the real-time wait is over";
    Time::SetTimeScale(1.0f);
    // The scaled wait gained nothing while frozen. It stands at 0.9 s after this call and passes 1
    // s in the next, at 1.1 s.
    world.RunFor(0.9);
    EXPECT_EQ(probe.steps, 1);
    world.RunFor(0.2);
    EXPECT_EQ(probe.steps, 2);
    EXPECT_EQ(probe.framesDestroyed, 2);
    EXPECT_EQ(runner->routineCount(), 0u);
}

TEST_F(RoutineTest, NextFrameUntilAndFixedStepWaits) {
    runner->StartRoutine(runner->EveryFrame(3));
    EXPECT_EQ(probe.steps, 0) << "runs only to its first wait at start";
    world.Frames(5);
    EXPECT_EQ(probe.steps, 3);

    probe.steps = 0;
    bool flag = false;
    runner->StartRoutine(runner->WaitFor(&flag));
    world.Frames(3);
    EXPECT_EQ(probe.steps, 0);
    // The condition is looked at again each frame, so the routine resumes in the first frame after
    // the flag changes.
    flag = true;
    world.Frame();
    EXPECT_EQ(probe.steps, 1);

    probe.steps = 0;
    RoutineHandle fixed = runner->StartRoutine(runner->EveryFixedStep());
    world.RunFor(1.0);
    EXPECT_NEAR(probe.steps, 50, 1);
    Time::SetTimeScale(0.0f);
    const int before = probe.steps;
    world.RunFor(1.0);
    EXPECT_EQ(probe.steps, before) << "no fixed steps while time is frozen";
    EXPECT_TRUE(runner->IsRunning(fixed));
}

TEST_F(RoutineTest, RoutinesDieWithDeactivationDestructionAndStop) {
    RoutineHandle a = runner->StartRoutine(runner->WaitSeconds(1.0f));
    RoutineHandle b = runner->StartRoutine(runner->WaitSeconds(1.0f));
    runner->StopRoutine(a);
    EXPECT_FALSE(runner->IsRunning(a));
    EXPECT_TRUE(runner->IsRunning(b));
    EXPECT_EQ(probe.framesDestroyed, 1);

    runner->gameObject()->SetActive(false);
    EXPECT_EQ(probe.framesDestroyed, 2) << "deactivation stops routines at once";
    // A refused start returns an empty handle that tests false, so callers can detect it.
    EXPECT_FALSE(runner->StartRoutine(runner->WaitSeconds(1.0f))) << "refused while inactive";
    runner->gameObject()->SetActive(true);

    runner->StartRoutine(runner->WaitSeconds(1.0f));
    runner->StartRoutine(runner->EveryFrame(100));
    runner->StopAllRoutines();
    EXPECT_EQ(runner->routineCount(), 0u);

    runner->StartRoutine(runner->Parent());
    GameObject::Destroy(runner->gameObject());
    // Taken after Destroy and still before the frame, because the routines are freed only when the
    // destruction is carried out.
    const int destroyedBefore = probe.framesDestroyed;
    world.Frame();
    EXPECT_EQ(probe.framesDestroyed, destroyedBefore + 2) << "parent and its awaited child are both freed";
    EXPECT_EQ(probe.steps, 0);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectFinishesItsStep) {
    runner->StartRoutine(runner->StopsItself());
    world.Frames(3);
    // Both steps around SetActive(false) count, but the wait after them is never resumed,
    // otherwise the total would be 1002.
    EXPECT_EQ(probe.steps, 2);
    EXPECT_EQ(probe.framesDestroyed, 1);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToTheEnd) {
    runner->StartRoutine(runner->Parent());
    // The first child ends at 1 s. The second starts only then and ends at about 2 s, so 1.05 s
    // shows just the first child's 10.
    world.RunFor(1.05);
    EXPECT_EQ(probe.steps, 10);
    world.RunFor(1.0);
    EXPECT_EQ(probe.steps, 111);
    EXPECT_EQ(probe.framesDestroyed, 3);
}

TEST_F(RoutineTest, InvokeIsScaledSurvivesDeactivationAndDiesWithItsOwner) {
    int calls = 0;
    // Unlike a routine, a delayed call belongs to the component and not to its active state: it
    // still fires after deactivation, and only CancelInvoke or destruction drops it.
    runner->Invoke([&] { ++calls; }, 0.5f);
    runner->gameObject()->SetActive(false);
    EXPECT_TRUE(runner->IsInvoking());
    world.RunFor(0.6);
    EXPECT_EQ(calls, 1);

    runner->Invoke([&] { ++calls; }, 0.5f);
    runner->CancelInvoke();
    world.RunFor(0.6);
    EXPECT_EQ(calls, 1);

    runner->Invoke([&] { ++calls; }, 0.5f);
    GameObject::Destroy(runner->gameObject());
    world.RunFor(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, ErrorsInsideARoutineReachTheFrameAndTheRoutineIsGone) {
    struct Thrower : Component {
        Routine Fail() {
            co_await NextFrame();
            throw std::runtime_error("boom");
        }
    };
    auto* t = runner->gameObject()->AddComponent<Thrower>();
    t->StartRoutine(t->Fail());
    EXPECT_THROW(world.Frame(), std::runtime_error);
    // The failed routine is removed even though its exception left the frame, so the next frame
    // does not resume or rethrow it.
    EXPECT_EQ(t->routineCount(), 0u);
    EXPECT_NO_THROW(world.Frame());
}
