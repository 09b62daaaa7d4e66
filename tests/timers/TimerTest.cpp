// The cooldown timer across a close and reopen, on the headless engine's manual clock.

#include "timers/Timer.hpp"

#include "core/InventorySaver.hpp"
#include "platform/headless/HeadlessEngine.hpp"
#include "timers/TimersKeys.hpp"

#include <gtest/gtest.h>

namespace {

using eng::DateTime;

// The store sits in an object of its own, so it outlives Close and carries a cooldown from one
// Open to the next. The engine is a member, so it exists before the constructor body creates the
// first object.
class TimerTest : public ::testing::Test {
  protected:
    TimerTest() : he(DateTime::FromParts(2025, 3, 4, 10, 0, 0, eng::DateTimeKind::Local)) {
        eng::GameObject::Create("Store")->AddComponent<InventorySaver>();
    }
    InventorySaver& inv() { return *InventorySaver::inv; }

    // A button with its timer, as the scene builds it; "opening the game" creates it.
    Timer* Open(float reload, bool wallClock, bool skill = false) {
        eng::GameObject* obj = eng::GameObject::Create("Button");
        button = obj->AddComponent<eng::Button>();
        fill = obj->AddComponent<eng::Image>();
        // The fields are set in the callback because the timer needs them as it starts: the tests
        // read time and the shortened reloadTime straight after Open, before a frame runs.
        return obj->AddComponentWith<Timer>([&](Timer& t) {
            t.namer = "AdTimer";
            t.reloadTime = reload;
            t.countdownWHenGameIsOff = wallClock;
            t.skill = skill;
            t.img = fill;
        });
    }
    // Closing the game destroys the scene's objects.
    void Close(Timer* t) {
        // button and fill belong to this object too, so after Close they are stale until the next
        // Open sets them again.
        eng::GameObject::Destroy(t->gameObject());
        he.Frame();
    }

    eng::HeadlessEngine he;
    eng::Button* button = nullptr;
    eng::Image* fill = nullptr;
};

TEST_F(TimerTest, PlayTimeCooldownResumesFromTheStoredRemainderHoweverLongTheGameWasClosed) {
    Timer* t = Open(10.0f, false);
    he.Frame();
    EXPECT_TRUE(button->interactable); // never run: ready at once
    t->SetTime();
    he.RunFor(4.0);
    EXPECT_FALSE(button->interactable);
    EXPECT_NEAR(fill->fillAmount, 0.6f, 0.01f);
    // The pause comes before Close so that the remainder, 10 - 4 = 6 seconds, is in the store
    // under the timer's namer.
    he.engine().SendApplicationPause(true);
    EXPECT_NEAR(inv().GetFloat(SaveKey{"AdTimer"}, 0), 6.0f, 0.05f);
    Close(t);
    he.clock().Advance(3600.0); // an hour closed does not count

    t = Open(10.0f, false);
    EXPECT_NEAR(t->time, 6.0f, 0.05f);
    // 5.9 of the 6 seconds leave the button locked; the next 0.2 carry it past the end.
    he.RunFor(5.9);
    EXPECT_FALSE(button->interactable);
    he.RunFor(0.2);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(static_cast<float>(fill->fillAmount), 0.0f);
}

TEST_F(TimerTest, WallClockCooldownSubtractsTheTimeThatPassedWhileClosed) {
    Timer* t = Open(3600.0f, true);
    he.Frame();
    t->SetTime();
    // In this mode the start moment is stored instead of a remainder, month first and in whole
    // seconds, as soon as SetTime has run.
    EXPECT_EQ(inv().GetString(SaveKey{"AdTimer"}, ""), "03/04/2025 10:00:00");
    Close(t);
    he.clock().SetLocalNow(DateTime::FromParts(2025, 3, 4, 10, 30, 0, eng::DateTimeKind::Local));
    t = Open(3600.0f, true);
    EXPECT_NEAR(t->time, 1800.0f, 0.5f);
    he.Frame();
    EXPECT_FALSE(button->interactable);
    Close(t);

    // Reopened after more than the whole cooldown: ready in the first frame.
    he.clock().SetLocalNow(DateTime::FromParts(2025, 3, 4, 11, 0, 1, eng::DateTimeKind::Local));
    t = Open(3600.0f, true);
    // The visit at 10:30 has not moved the stored start, so 3600 - 3601 gives about -1: loading
    // does not hold the remainder at zero.
    EXPECT_LT(t->time, 0.0f);
    he.Frame();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(static_cast<float>(fill->fillAmount), 0.0f);
}

TEST_F(TimerTest, SpellTimersAreShortenedByTheRebirthUpgradeAfterLoading) {
    // Stored before Open, where it takes effect: 20 takes a fifth off, from 60 to 48.
    inv().SetInt(TimersKeys::RebithFive, 20);
    Timer* t = Open(60.0f, true, true);
    EXPECT_FLOAT_EQ(t->reloadTime, 48.0f);
    he.Frame();
    t->SetTime();
    Close(t);
    he.clock().SetLocalNow(he.clock().LocalNow().AddSeconds(10));
    // Resumed from the configured length, 60 - 10, while the ratio uses the shortened one.
    t = Open(60.0f, true, true);
    EXPECT_NEAR(t->time, 50.0f, 0.5f);
    EXPECT_FLOAT_EQ(t->reloadTime, 48.0f);
    he.Frame();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(static_cast<float>(fill->fillAmount), 1.0f); // 50 / 48, shown full
}

TEST_F(TimerTest, AClockSetBackLocksAWallClockButtonForOneConfiguredCooldownAtMost) {
    struct Case {
        const char* what;
        // A negative value moves the clock forward.
        double setBack; // seconds the clock goes back after the cooldown started
        bool skill;
        float expected; // remaining seconds at the next start
    };
    const Case cases[] = {
        {"an hour back under a one-hour cooldown", 3600.0, false, 3600.0f},
        {"three days back", 3.0 * 86400.0, false, 3600.0f},
        {"a spell timer: the configured length, not the shortened one", 86400.0, true, 3600.0f},
        {"a minute forward, as usual", -60.0, false, 3540.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so the upgrade left by a spell case has to go back to 0.
        inv().SetInt(TimersKeys::RebithFive, c.skill ? 20 : 0);
        he.clock().SetLocalNow(DateTime::FromParts(2025, 3, 4, 10, 0, 0, eng::DateTimeKind::Local));
        Timer* t = Open(3600.0f, true, c.skill);
        he.Frame();
        t->SetTime();
        Close(t);
        he.clock().SetLocalNow(he.clock().LocalNow().AddSeconds(-c.setBack));
        t = Open(3600.0f, true, c.skill);
        // An hour back makes the elapsed time -3600, which alone would leave 3600 + 3600 = 7200;
        // the remainder is held at the configured 3600. A minute forward gives 3600 - 60 = 3540.
        EXPECT_NEAR(t->time, c.expected, 1.0f);
        he.Frame();
        EXPECT_FALSE(button->interactable);
        // Counting on from there, the button opens after that time of play.
        he.RunFor(static_cast<double>(c.expected) + 1.0, 0.5);
        EXPECT_TRUE(button->interactable);
        Close(t);
    }
}

TEST_F(TimerTest, ACountingTimerStandsStillWhileTheGameIsStopped) {
    Timer* t = Open(2.0f, false);
    he.Frame();
    t->SetTime();
    // At time scale 0 the five seconds of frames add no game time, so all 2 seconds are still to
    // run when the scale returns to 1.
    he.engine().SetTimeScale(0.0f);
    he.RunFor(5.0);
    EXPECT_NEAR(t->time, 2.0f, 0.001f);
    EXPECT_FALSE(button->interactable);
    he.engine().SetTimeScale(1.0f);
    he.RunFor(2.1);
    EXPECT_TRUE(button->interactable);
}

TEST_F(TimerTest, AHiddenButtonKeepsItsCooldownAndCountsOnWhenShownAgain) {
    Timer* t = Open(3.0f, false);
    he.Frame();
    t->SetTime();
    he.RunFor(1.0);
    t->gameObject()->SetActive(false);
    he.RunFor(10.0);
    // Showing the object again must not restart the cooldown: 1 of 3 seconds is gone, so 2.1 more
    // are enough, and the 10 hidden ones count for nothing.
    t->gameObject()->SetActive(true);
    EXPECT_FALSE(button->interactable);
    he.RunFor(2.1);
    EXPECT_TRUE(button->interactable);
}

} // namespace
