/*
 * Draws 40,000 points from a fixed seed and checks that they stay within radius 1 and spread
 * evenly.
 */
#include "platform/engine/RandomPoints.hpp"

#include <gtest/gtest.h>

TEST(Random, PointsAreUniformInsideTheUnitDiscAndBall) {
    eng::Random r(11);
    constexpr int n = 40'000;
    int innerDisc = 0, innerBall = 0, rightHalf = 0;
    for (int i = 0; i < n; ++i) {
        const eng::Vec2 p = eng::InsideUnitCircle(r);
        const float d2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(d2, 1.0f);
        innerDisc += d2 <= 0.25f;
        rightHalf += p.x > 0;
        const eng::Vec3 q = eng::InsideUnitSphere(r);
        const float b2 = q.x * q.x + q.y * q.y + q.z * q.z;
        ASSERT_LE(b2, 1.0f);
        innerBall += b2 <= 0.25f;
    }
    // Half the radius holds 0.5 squared = 0.25 of a disc but 0.5 cubed = 0.125 of a ball.
    EXPECT_NEAR(innerDisc / double(n), 0.25, 0.015);
    EXPECT_NEAR(innerBall / double(n), 0.125, 0.01);
    EXPECT_NEAR(rightHalf / double(n), 0.5, 0.015);
}
