/*
 * Turns sRGB colours into linear light and from there into either Lab coordinates or a single
 * luminance. The Lab path feeds the CIEDE2000 difference and the luminance path the contrast
 * ratio, while blending works directly on the stored channel values. These are pure functions on
 * values, with no shared state and no required order of calls.
 */
#include "ColourMeasures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ColourMeasures {

namespace {

double Linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
    constexpr double delta = 6.0 / 29.0;
    // Both branches give 6/29 at t = (6/29)^3, so the curve has no jump; t = 0 gives 4/29, which
    // ToLab turns into L = 0.
    return t > delta * delta * delta ? std::cbrt(t) : t / (3.0 * delta * delta) + 4.0 / 29.0;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Hue angle in degrees from 0 to 360; 0 for a grey.
double Hue(double a, double b) {
    if (a == 0.0 && b == 0.0) {
        return 0.0;
    }
    const double h = Degrees(std::atan2(b, a));
    return h < 0.0 ? h + 360.0 : h;
}

} // namespace

Lab ToLab(Engine::Color colour) {
    const double r = Linear(colour.r);
    const double g = Linear(colour.g);
    const double b = Linear(colour.b);
    // The divisors here and for z are the sums of their rows, so white comes out as 1 on all three
    // axes and its a and b vanish; y needs none because its row already sums to 1.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x);
    const double fy = LabCurve(y);
    const double fz = LabCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// After Sharma, Wu and Dalal's notes on the formula, step by step.
double DeltaE2000(Lab first, Lab second) {
    const double pow25to7 = std::pow(25.0, 7.0);
    const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(meanChroma, 7.0) / (std::pow(meanChroma, 7.0) + pow25to7)));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double c1 = std::hypot(a1, first.b);
    const double c2 = std::hypot(a2, second.b);
    const double h1 = Hue(a1, first.b);
    const double h2 = Hue(a2, second.b);

    const double deltaL = second.L - first.L;
    const double deltaC = c2 - c1;
    double deltaH = 0.0;
    // A grey has no hue, so the difference stays 0. Without the wrap below, hues 350 and 10 would
    // count as -340 apart instead of 20.
    if (c1 * c2 != 0.0) {
        deltaH = h2 - h1;
        if (deltaH > 180.0) {
            deltaH -= 360.0;
        } else if (deltaH < -180.0) {
            deltaH += 360.0;
        }
    }
    const double deltaBigH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(deltaH / 2.0));

    const double meanL = (first.L + second.L) / 2.0;
    const double meanC = (c1 + c2) / 2.0;
    double meanH = h1 + h2;
    // With a grey in the pair the plain sum stands, and it equals the other colour's hue because
    // Hue gives 0 for a grey.
    if (c1 * c2 != 0.0) {
        if (std::abs(h1 - h2) <= 180.0) {
            meanH = (h1 + h2) / 2.0;
        } else {
            // The mean must lie on the shorter arc: 300 and 20 sum to 320 and give 340, while 350
            // and 10 sum to 360 and give 0.
            meanH = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(meanH - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanH)) +
                     0.32 * std::cos(Radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(Radians(4.0 * meanH - 63.0));
    const double rotation = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double rc = 2.0 * std::sqrt(std::pow(meanC, 7.0) / (std::pow(meanC, 7.0) + pow25to7));
    const double sl = 1.0 + 0.015 * (meanL - 50.0) * (meanL - 50.0) / std::sqrt(20.0 + (meanL - 50.0) * (meanL - 50.0));
    const double sc = 1.0 + 0.045 * meanC;
    const double sh = 1.0 + 0.015 * meanC * t;
    const double rt = -std::sin(Radians(2.0 * rotation)) * rc;
    const double l = deltaL / sl;
    const double c = deltaC / sc;
    const double h = deltaBigH / sh;
    // Swapping the colours flips the signs of l, c and h together, so the squares and the product
    // c * h are unchanged and the result is symmetric.
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double DeltaE2000(Engine::Color first, Engine::Color second) { return DeltaE2000(ToLab(first), ToLab(second)); }

double Luminance(Engine::Color colour) {
    return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double ContrastRatio(Engine::Color first, Engine::Color second) {
    const double lighter = std::max(Luminance(first), Luminance(second));
    const double darker = std::min(Luminance(first), Luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

Engine::Color Over(Engine::Color top, Engine::Color bottom) {
    return Engine::Color::Lerp(bottom, top, top.a).WithAlpha(1.0f);
}

} // namespace ColourMeasures
