/*
 * Checks how the drawing density reacts to measured frame times. Each test feeds frame lengths to
 * a RenderScale, mostly through Play, and reads the density afterwards. Time is simulated, so the
 * order and total length of the calls decide the outcome, not the speed of the machine.
 */
#include "apps/render/RenderScale.h"

#include <gtest/gtest.h>

namespace {

constexpr double Target = 1000.0 / 60.0;

// Sends whole frames until their sum reaches forMs: 120 ms frames for 480 ms make four calls.
void Play(RenderScale& scale, double frameMs, double forMs) {
    for (double spent = 0.0; spent < forMs; spent += frameMs) {
        scale.Frame(frameMs, Target);
    }
}

TEST(RenderScale, StartsAtTheCapOrTheDevicesOwnRatio) {
    struct Case {
        double ratio;
        double density;
        double share;
    };
    // Ratio 3 is capped at density 2, a share of 2/3. Ratios under the cap are kept, even below 1,
    // and 0 counts as 1.
    const Case cases[] = {{3.0, 2.0, 2.0 / 3.0}, {2.0, 2.0, 1.0}, {1.0, 1.0, 1.0}, {0.75, 0.75, 1.0}, {0.0, 1.0, 1.0}};
    for (const Case& c : cases) {
        const RenderScale scale(c.ratio);
        EXPECT_DOUBLE_EQ(scale.Density(), c.density) << c.ratio;
        EXPECT_DOUBLE_EQ(scale.ShareOfDevicePixels(), c.share) << c.ratio;
    }
}

// A phone at ratio 3 that draws 8 frames a second: the density comes down step by step to one
// pixel per CSS pixel and stays there.
TEST(RenderScale, LongFramesBringTheDensityDownToItsFloor) {
    RenderScale scale(3.0);
    Play(scale, 120.0, 480.0);
    EXPECT_DOUBLE_EQ(scale.Density(), 2.0) << "under half a second of long frames changes nothing";
    // The fifth long frame brings the total to 600 ms, past the half second, and causes a single
    // drop.
    scale.Frame(120.0, Target);
    EXPECT_NEAR(scale.Density(), 2.0 * RenderScale::DropFactor, 1e-9);
    Play(scale, 120.0, 20000.0);
    EXPECT_DOUBLE_EQ(scale.Density(), 1.0);
    EXPECT_DOUBLE_EQ(scale.ShareOfDevicePixels(), 1.0 / 3.0);
}

TEST(RenderScale, FramesOnTimeRaiseItAgainUpToTheCap) {
    RenderScale scale(3.0);
    Play(scale, 120.0, 20000.0);
    ASSERT_DOUBLE_EQ(scale.Density(), 1.0);
    Play(scale, Target, 2500.0);
    EXPECT_DOUBLE_EQ(scale.Density(), 1.0) << "a rise waits for a few seconds on time";
    // Together with the 2500 ms before, this makes 4.5 seconds on time, enough for exactly one
    // rise.
    Play(scale, Target, 2000.0);
    EXPECT_NEAR(scale.Density(), RenderScale::RiseFactor, 1e-9);
    Play(scale, Target, 60000.0);
    EXPECT_DOUBLE_EQ(scale.Density(), 2.0);
}

TEST(RenderScale, OneHitchOrFramesBetweenChangeNothing) {
    RenderScale scale(3.0);
    Play(scale, Target, 1000.0);
    scale.Frame(250.0, Target); // a scene load
    Play(scale, Target, 5000.0);
    EXPECT_DOUBLE_EQ(scale.Density(), 2.0);
    // About 19.2 ms against a target of 16.7.
    Play(scale, Target * 1.15, 10000.0); // a little slow: neither long nor on time
    EXPECT_DOUBLE_EQ(scale.Density(), 2.0);
    scale.Frame(0.0, Target);
    scale.Frame(-5.0, Target);
    scale.Frame(16.0, 0.0);
    EXPECT_DOUBLE_EQ(scale.Density(), 2.0) << "frames without a length are not counted";
}

TEST(RenderScale, ANewRatioStartsAgainAtItsCap) {
    RenderScale scale(3.0);
    Play(scale, 120.0, 20000.0);
    // 1.5 is below the cap of 2, so it is used whole, and the earlier drop to 1 is forgotten.
    scale.SetDevicePixelRatio(1.5);
    EXPECT_DOUBLE_EQ(scale.Density(), 1.5);
    EXPECT_DOUBLE_EQ(scale.ShareOfDevicePixels(), 1.0);
}

} // namespace
