#pragma once

#include "engine/math/Color.h"

// How far apart two colours look to a person, for the tests that judge the shipped looks.
namespace ColourMeasures {

struct Lab {
    double L;
    double a;
    double b;
};

// CIE L*a*b* under the D65 white of an sRGB colour (alpha ignored).
Lab ToLab(Engine::Color colour);
// CIEDE2000 colour difference: about 2 is the smallest a trained eye sees side by side.
double DeltaE2000(Lab first, Lab second);
double DeltaE2000(Engine::Color first, Engine::Color second);

// Relative luminance and the contrast ratio (1 to 21) as the web's accessibility guidelines
// define them.
double Luminance(Engine::Color colour);
double ContrastRatio(Engine::Color first, Engine::Color second);

// `top` blended over an opaque `bottom` by top's alpha, as the renderer blends.
Engine::Color Over(Engine::Color top, Engine::Color bottom);

} // namespace ColourMeasures
