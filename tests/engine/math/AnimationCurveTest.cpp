/*
 * Checks curve evaluation at, between and outside the keys, and a few vector helpers at their edge
 * cases.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

using Engine::AnimationCurve;

TEST(AnimationCurve, PassesThroughKeysAndClampsOutside) {
    const AnimationCurve curve = AnimationCurve::Smooth({{0.0f, 0.0f}, {0.5f, 3.0f}, {1.0f, 0.0f}});
    struct Case { float t; float expected; };
    // Times before the first key and after the last one give the value of that key, so -1 and 2
    // both give 0.
    const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 3.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected) << "t=" << c.t;
    }
    EXPECT_GT(curve.Evaluate(0.25f), 0.0f);
    EXPECT_LT(curve.Evaluate(0.25f), 3.0f);
    // The keys are symmetric around 0.5, so points equally far from the peak must agree.
    EXPECT_NEAR(curve.Evaluate(0.25f), curve.Evaluate(0.75f), 1e-5f);
}

TEST(AnimationCurve, LinearKeysInterpolateLinearly) {
    // The arguments are start time, start value, end time, end value. At time 1, half of the way
    // from 2 to 6 gives 4; at 0.5, a quarter of it gives 3.
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3.0f);
}

TEST(AnimationCurve, UnsortedKeysAreSortedAndEmptyCurveIsZero) {
    // The later key is given first; without sorting, the ends would be mixed up.
    const AnimationCurve curve({{1.0f, 5.0f, 0, 0}, {0.0f, 1.0f, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(Vector3, DistanceAndMoveTowards) {
    using Engine::Vector3;
    // The square root of 4 + 9 + 36 = 49.
    EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {2, 3, 6}), 7.0f);
    // A step of 5 over a distance of 1 stops at the target instead of passing it.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 5.0f), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 2.0f), Vector3(0, 0, 2));
    // A zero vector has no direction; it stays zero instead of being divided by its length.
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
}
