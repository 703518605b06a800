/*
 * Checks the colour measures against known values: Lab pairs with published differences, the Lab
 * coordinates of red and white, and contrast and blending cases that can be worked out by hand.
 * The tests share only the helper that turns channels from 0 to 255 into the engine's float
 * colours.
 */
#include "ColourMeasures.h"

#include <gtest/gtest.h>

namespace {

using ColourMeasures::Lab;

constexpr Engine::Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

struct DeltaCase {
    Lab first;
    Lab second;
    double expected;
};

// Rows of the published CIEDE2000 test data: near-blue hues, a grey, large differences, hue
// averaging across 0 degrees and dark blues, where simpler formulas go wrong.
TEST(ColourMeasures, DeltaE2000MatchesThePublishedTestData) {
    const DeltaCase cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    };
    for (const DeltaCase& row : cases) {
        EXPECT_NEAR(ColourMeasures::DeltaE2000(row.first, row.second), row.expected, 5e-4) << row.expected;
        // The result must not depend on which colour comes first, although the formula works with
        // signed lightness, chroma and hue differences.
        EXPECT_NEAR(ColourMeasures::DeltaE2000(row.second, row.first), row.expected, 5e-4) << "symmetric";
    }
    // Exact equality holds because both arguments go through the same arithmetic, so every
    // difference is exactly zero.
    EXPECT_EQ(ColourMeasures::DeltaE2000(Rgb(90, 125, 58), Rgb(90, 125, 58)), 0.0);
}

TEST(ColourMeasures, LabOfSrgbPrimariesAndWhite) {
    const Lab red = ColourMeasures::ToLab(Rgb(255, 0, 0));
    EXPECT_NEAR(red.L, 53.24, 0.05);
    EXPECT_NEAR(red.a, 80.09, 0.05);
    EXPECT_NEAR(red.b, 67.20, 0.05);
    const Lab white = ColourMeasures::ToLab(Rgb(255, 255, 255));
    EXPECT_NEAR(white.L, 100.0, 0.01);
    EXPECT_NEAR(white.a, 0.0, 0.01);
    EXPECT_NEAR(white.b, 0.0, 0.01);
}

TEST(ColourMeasures, ContrastRatioAndBlending) {
    EXPECT_NEAR(ColourMeasures::ContrastRatio(Rgb(0, 0, 0), Rgb(255, 255, 255)), 21.0, 1e-6);
    // The lightest grey that passes the normal-text threshold on white.
    EXPECT_NEAR(ColourMeasures::ContrastRatio(Rgb(255, 255, 255), Rgb(118, 118, 118)), 4.54, 0.01);
    EXPECT_EQ(ColourMeasures::ContrastRatio(Rgb(10, 200, 30), Rgb(10, 200, 30)), 1.0);

    const Engine::Color half = ColourMeasures::Over(Rgb(0, 0, 0, 128), Rgb(200, 100, 50));
    // Alpha 128 of 255 lets 127/255 of the bottom through and the black on top adds nothing, so
    // red is 200/255 * 127/255, about 0.39.
    EXPECT_NEAR(half.r, 200.0f / 255.0f * (127.0f / 255.0f), 1e-4f);
    EXPECT_NEAR(half.b, 50.0f / 255.0f * (127.0f / 255.0f), 1e-4f);
    EXPECT_FLOAT_EQ(half.a, 1.0f);
}

} // namespace
