// The autoplay's visit clock: when visits are due, the pace of their steps, the fade-in, and when a
// visit is given up or over. The clock it is handed is the player's own unscaled one, which runs on
// while the game is stopped, so a visit held by a halted fade is given up all the same.

#include "app/SceneVisit.hpp"

#include <gtest/gtest.h>

namespace {

// The camp's habits: the first visit after 90 s of play, then one every 150 s, given up after 180 s.
constexpr SceneVisit::Rules kCamp{.first = 90.0, .every = 150.0, .giveUpAfter = 180.0, .stepGap = 0.25};

TEST(SceneVisit, VisitsAreDueFromTheFirstMomentThenEveryIntervalAfterTheLastOneTaken) {
    SceneVisit v(kCamp);
    EXPECT_FALSE(v.Due(89.75));
    EXPECT_TRUE(v.Due(90.0));
    // A look that found nothing worth the way counts as a visit: the next is a whole interval later.
    v.Take(100.0);
    EXPECT_FALSE(v.Due(249.75));
    EXPECT_TRUE(v.Due(250.0));
    v.SetOff(250.0);
    EXPECT_TRUE(v.away());
    EXPECT_FALSE(v.Due(1000.0)) << "one visit at a time";
    v.End();
    EXPECT_FALSE(v.away());
    EXPECT_FALSE(v.Due(399.75));
    EXPECT_TRUE(v.Due(400.0));
}

TEST(SceneVisit, StepsComeAGapApartAndTheFadeInHoldsTheFirstOneThere) {
    SceneVisit v(kCamp);
    EXPECT_FALSE(v.Step(0.0)) << "no visit under way";
    EXPECT_FALSE(v.away());

    v.SetOff(10.0);
    EXPECT_FALSE(v.Step(10.0)); // the tap that set off is the first of the gap
    EXPECT_TRUE(v.away());
    EXPECT_TRUE(v.Step(10.25));
    EXPECT_FALSE(v.Step(10.25)) << "a frame of no length takes no second step";
    EXPECT_TRUE(v.OnTheWay()) << "still fading over";
    EXPECT_FALSE(v.Step(10.4));
    EXPECT_TRUE(v.Step(10.5));

    EXPECT_TRUE(v.Arrive());
    v.Wait(10.5, SceneVisit::kFadeIn);
    EXPECT_FALSE(v.Step(10.75)) << "the fade-in takes the taps";
    EXPECT_FALSE(v.Step(11.5));
    EXPECT_TRUE(v.Step(10.5 + SceneVisit::kFadeIn));
    EXPECT_FALSE(v.Arrive()) << "arrived once";
    EXPECT_TRUE(v.Step(10.5 + SceneVisit::kFadeIn + 0.25)) << "then a gap again";
    EXPECT_TRUE(v.away());
}

TEST(SceneVisit, AVisitThatNeverReachesItsScreenOrIsHeldThereIsGivenUpCountedFromItsSetOff) {
    struct Case {
        const char* what;
        double arriveAt; // when the scene shows (never: never)
        double waitFor;  // a wait on arrival
    };
    const Case cases[] = {
        {"the scene never shows", SceneVisit::kNever, 0.0},
        {"the scene holds it with steps to take", 30.0, 0.0},
        {"a wait longer than the limit", 30.0, 500.0},
    };
    for (const Case& c : cases) {
        SceneVisit v(kCamp);
        v.SetOff(10.0);
        double overAt = -1.0;
        for (double clock = 10.0; clock < 400.0 && overAt < 0.0; clock += 0.25) {
            if (!v.Step(clock)) {
                if (!v.away()) overAt = clock;
                continue;
            }
            if (clock < c.arriveAt) {
                EXPECT_TRUE(v.OnTheWay()) << c.what;
                continue;
            }
            if (v.Arrive()) v.Wait(clock, c.waitFor);
        }
        EXPECT_EQ(overAt, 190.25) << c.what;
    }
}

TEST(SceneVisit, AVisitIsOverWhenItsSceneGoesAfterItArrivedButNotWhenItGoesOnToTheNext) {
    // A visit with no time limit (the rebirth's) shows it best: left open it would never end.
    for (const SceneVisit::Rules& rules : {kCamp, SceneVisit::Rules{.stepGap = 0.25}}) {
        SceneVisit v(rules);
        v.SetOff(100.0);
        ASSERT_TRUE(v.Step(100.25));
        EXPECT_TRUE(v.OnTheWay());
        ASSERT_TRUE(v.Step(100.5));
        v.Arrive();
        // Off to the next scene of the same visit (the forge, then the armory): on the way again.
        v.Travel();
        ASSERT_TRUE(v.Step(100.75));
        EXPECT_TRUE(v.OnTheWay());
        EXPECT_TRUE(v.away());
        ASSERT_TRUE(v.Step(101.0));
        EXPECT_TRUE(v.Arrive()) << "at the next scene";
        // The scene goes from under it.
        ASSERT_TRUE(v.Step(101.25));
        EXPECT_FALSE(v.OnTheWay());
        EXPECT_FALSE(v.away()) << "the visit is over";
        EXPECT_FALSE(v.Step(101.5));
        EXPECT_TRUE(v.Due(250.0)) << "and the next one comes on its own time";
    }
}

TEST(SceneVisit, AVisitWithNoClockGoesWhenItsPlayerAsksAndIsNeverGivenUp) {
    SceneVisit v({.stepGap = 0.5});
    EXPECT_TRUE(v.Due(0.0));
    v.SetOff(0.0);
    EXPECT_FALSE(v.Due(0.5));
    EXPECT_TRUE(v.Step(36000.0)) << "ten hours on, still a step";
    EXPECT_TRUE(v.away());
    v.End();
    EXPECT_TRUE(v.Due(36000.0)) << "and due again at once";
}

} // namespace
