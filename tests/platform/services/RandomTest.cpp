/*
 * Checks the random source: repeatable sequences from a seed, integer ranges without their upper
 * end, and float ranges that may include both ends. Tests can queue scripted results, which are
 * handed out before the generator is used, and can replace the default instance for a scope. The
 * statistical checks use fixed seeds, so they give the same result on each run of the same
 * generator.
 */
#include "platform/services/Random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

using eng::Random;

TEST(Random, SameSeedGivesSameSequenceAndReseedRestartsIt) {
    Random a(42), b(42), c(43);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        const int v = a.Range(0, 1000);
        first.push_back(v);
        EXPECT_EQ(v, b.Range(0, 1000));
    }
    // Two unrelated sequences agree on about one draw in a thousand, so more than 40 differences
    // in 50 leaves ample room for chance.
    int differs = 0;
    for (int v : first)
        differs += c.Range(0, 1000) != v;
    EXPECT_GT(differs, 40);
    a.Seed(42);
    for (int v : first)
        EXPECT_EQ(a.Range(0, 1000), v);
}

TEST(Random, IntRangeIsHalfOpenAndUniform) {
    Random r(7);
    // 0..5 written inclusive in the game is Range(0, 6): six faces, each about 1/6.
    std::array<int, 6> counts{};
    constexpr int n = 60'000;
    for (int i = 0; i < n; ++i) {
        const int v = r.Range(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ++counts[static_cast<std::size_t>(v)];
    }
    // The expected count is 10000 with a standard deviation of about 91, so 500 allows more than
    // five deviations yet still catches a skewed mapping.
    for (int c : counts)
        EXPECT_NEAR(c, n / 6, 500);

    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        // Range(-3, 2) can give -3 to 1. Both ends must turn up, which catches rounding toward
        // zero on the negative side.
        const int v = r.Range(-3, 2);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 1);
        sawLow |= v == -3;
        sawHigh |= v == 1;
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(Random, IntRangeEdgeCases) {
    Random r(1);
    // An empty or reversed range returns its first argument, and a range one wide has a single
    // possible result.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(9, 10), 9);
    // The widest span must neither overflow nor leave the range.
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which does not fit in an int, so the width has to be computed in
        // a larger or unsigned type.
        const int v = r.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIsClosedAndCoversTheInterval) {
    Random r(3);
    float lo = 1e9f, hi = -1e9f;
    double sum = 0;
    constexpr int n = 50'000;
    for (int i = 0; i < n; ++i) {
        const float v = r.Range(-2.0f, 6.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 6.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 5.99f);
    // The middle of -2 and 6 is 2. The mean of 50000 draws strays from it by about 0.01, so 0.05
    // is a wide margin.
    EXPECT_NEAR(sum / n, 2.0, 0.05);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.Range(1.0f, -1.0f); // reversed bounds stay inside
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

// Uniform in area/volume: the inner half radius holds 1/4 of the disc and 1/8 of the ball.
// A sampler that picks the radius uniformly would give 1/2 for both.

TEST(Random, ScriptedDrawsComeFirstExactlyAsGivenWithoutDisturbingTheGenerator) {
    // The plain instance shares the seed and serves as the control: if a scripted draw also
    // advanced the generator, the later comparison would be out of step.
    Random scripted(5), plain(5);
    scripted.ScriptInts({99, -4});
    scripted.ScriptFloats({0.75f, 12.5f});
    // Integers and floats wait in separate queues, so the mixed calls below each take the next
    // value of their own type. Value() and the float Range share one queue.
    EXPECT_EQ(scripted.Range(0, 10), 99); // outside the range: returned as given
    EXPECT_FLOAT_EQ(scripted.Value(), 0.75f);
    EXPECT_EQ(scripted.Range(0, 10), -4);
    EXPECT_FLOAT_EQ(scripted.Range(0.0f, 1.0f), 12.5f);
    EXPECT_EQ(scripted.ScriptedIntsLeft(), 0u);
    EXPECT_EQ(scripted.ScriptedFloatsLeft(), 0u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(scripted.Range(0, 1000), plain.Range(0, 1000));

    scripted.ScriptInts({1, 2});
    // Dropping queued values must not advance the generator either, so both instances give their
    // 21st draw next.
    scripted.ClearScript();
    EXPECT_EQ(scripted.Range(0, 1000), plain.Range(0, 1000));
}

TEST(Random, DefaultInstanceCanBeReplacedForAScope) {
    Random& builtIn = Random::Default();
    Random mine(1);
    mine.ScriptInts({17});
    {
        // The scope refers to mine and does not copy it, as the address check shows, so mine has
        // to outlive the scope.
        eng::ScopedDefaultRandom scope(mine);
        EXPECT_EQ(&Random::Default(), &mine);
        // 17 lies outside the range, so it can only have come from the script queued on mine.
        EXPECT_EQ(Random::Default().Range(0, 3), 17);
    }
    EXPECT_EQ(&Random::Default(), &builtIn);
}
