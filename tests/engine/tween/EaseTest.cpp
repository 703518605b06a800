/*
 * Pins down the easing curves that turn a tween's progress from 0 to 1 into a blend factor. Some
 * tests compare single points with values worked out by hand, others sweep a curve to check its
 * limits. Input outside the range is clamped, while NaN and unknown eases throw.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using Engine::Ease;
using Engine::Evaluate;

namespace {

// The loop over all curves relies on this being the last enumerator and on values running from 0
// without gaps. An ease added after it would be skipped, and LastEase + 1 would no longer be an
// invalid value.
constexpr int LastEase = static_cast<int>(Ease::InOutBounce);

} // namespace

TEST(Ease, CurvesGiveTheirKnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Some values traced: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125 and at 0.75 is 1 - 2 * 0.25^2 =
    // 0.875. InExpo at 0.5 is 2^-5 = 0.03125. InBounce mirrors OutBounce, so 1 - 0.765625 =
    // 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, // the first touch of the ground
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

// Compared exactly, without a tolerance, because a tween must land on its target value and not
// merely near it.
TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (int i = 0; i <= LastEase; ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "ease " << i << " before the start";
        EXPECT_EQ(Evaluate(ease, 7.0f), 1.0f) << "ease " << i << " past the end";
    }
}

TEST(Ease, OutBounceStaysUnderOneAndLandsOnIt) {
    float highest = 0.0f;
    for (int i = 1; i < 1000; ++i) {
        highest = std::max(highest, Evaluate(Ease::OutBounce, static_cast<float>(i) / 1000.0f));
    }
    // The slack only covers float rounding where the curve touches 1.
    EXPECT_LE(highest, 1.0f + 1e-6f);
    // Bounces back up to the ground at each of its touches, and lands at the end.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 2.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 2.5f / 2.75f), 1.0f, 1e-5f);
    // 0.8 lies between the touches at about 0.727 and 0.909, so the curve must have dipped there.
    EXPECT_LT(Evaluate(Ease::OutBounce, 0.8f), 0.99f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.999f), 1.0f, 1e-3f);
}

// The extremes start at 0, so the limits can be passed only by values the curves really return
// between the ends.
TEST(Ease, BackAndElasticLeaveTheUnitRangeInBetween) {
    float outBackHighest = 0.0f;
    float inBackLowest = 0.0f;
    float outElasticHighest = 0.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        outBackHighest = std::max(outBackHighest, Evaluate(Ease::OutBack, t));
        inBackLowest = std::min(inBackLowest, Evaluate(Ease::InBack, t));
        outElasticHighest = std::max(outElasticHighest, Evaluate(Ease::OutElastic, t));
    }
    EXPECT_GT(outBackHighest, 1.05f);
    EXPECT_LT(inBackLowest, -0.05f);
    EXPECT_GT(outElasticHighest, 1.05f);
}

TEST(Ease, RejectsUnknownEasesAndNaN) {
    EXPECT_THROW(Evaluate(static_cast<Ease>(LastEase + 1), 0.5f), std::invalid_argument);
    // Uses progress 0, so a shortcut for the ends of a curve must not skip the check of the ease.
    EXPECT_THROW(Evaluate(static_cast<Ease>(-1), 0.0f), std::invalid_argument);
    EXPECT_THROW(Evaluate(Ease::Linear, std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}
