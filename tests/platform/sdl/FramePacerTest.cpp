#include "platform/sdl/FramePacer.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Runs frames that each take `work` seconds and waits as told; returns how many start within `seconds`.
int FramesIn(FramePacer& pacer, double seconds, double work, bool presented, double start = 0.0) {
    double t = start;
    int frames = 0;
    while (t < start + seconds) {
        ++frames;
        t += work;
        t += pacer.FrameDone(t, presented);
    }
    return frames;
}

} // namespace

TEST(FramePacer, CapsTheForegroundAndTheBackground) {
    struct Case {
        const char* name;
        double vsyncHz;
        bool background;
        bool presented;
        int frames; // in 10 s of 1 ms frames
    };
    const Case cases[] = {
        {"no vsync: the 60 cap", 0, false, true, 600},
        {"no vsync, at rest", 0, false, false, 600},
        {"background", 0, true, true, 100},
        {"background with vsync", 144, true, true, 100},
        {"vsync at rest: one display frame each", 144, false, false, 1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        pacer.SetVsync(c.vsyncHz);
        pacer.SetBackground(c.background);
        EXPECT_NEAR(FramesIn(pacer, 10.0, 0.001, c.presented), c.frames, 1);
    }
}

TEST(FramePacer, PresentingWithVsyncWaitsForTheDisplayNotForUs) {
    FramePacer pacer;
    pacer.SetVsync(60);
    // Presenting blocked until the display's frame: nothing more to wait.
    double t = 0;
    for (int i = 0; i < 100; ++i) {
        t += 1.0 / 60;
        EXPECT_EQ(pacer.FrameDone(t, true), 0.0);
    }
    EXPECT_TRUE(pacer.vsync());
}

TEST(FramePacer, AVsyncThatDoesNotWaitIsNotBelieved) {
    FramePacer pacer;
    pacer.SetVsync(60);
    // Presents 1 ms apart: the driver claims vsync but does not wait. The cap takes over.
    EXPECT_NEAR(FramesIn(pacer, 10.0, 0.001, true), 600, 40);
    EXPECT_FALSE(pacer.vsync());
}

TEST(FramePacer, ASlowFrameBringsNoBurstAndTheCadenceHolds) {
    FramePacer pacer;
    double t = 0;
    t += pacer.FrameDone(t, true);
    // A stall of half a second: the next frame starts at once, then the 60 a second cadence goes on.
    t += 0.5;
    EXPECT_EQ(pacer.FrameDone(t, true), 0.0);
    EXPECT_NEAR(pacer.FrameDone(t + 0.002, true), 1.0 / 60 - 0.002, 1e-9);
    // Frames that vary in length start on the same beat.
    const double beat = t + 1.0 / 60;
    t = beat;
    for (int i = 1; i <= 10; ++i) {
        t += (i % 3) * 0.004;
        t += pacer.FrameDone(t, true);
        EXPECT_NEAR(t, beat + i / 60.0, 1e-9);
    }
    // Into the background and back: each new interval counts from the frame that changed it.
    pacer.SetBackground(true);
    EXPECT_NEAR(pacer.FrameDone(t, true), 0.1, 1e-9);
    t += 0.1;
    pacer.SetBackground(false);
    EXPECT_NEAR(pacer.FrameDone(t, true), 1.0 / 60, 1e-9);
}
