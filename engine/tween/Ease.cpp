/*
 * Maps a tween's progress to eased progress using the curves of the tweeny library. Evaluate() is
 * the entry point: it rejects bad input, settles both ends itself and passes only values strictly
 * between 0 and 1 to Curve(), which picks the library function for the ease.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h> // Penner's curves, packaged by Debian as tweeny

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

template <class Curve>
float Run(float t) {
    // Running the curve from 0 to 1 makes the result a fraction that callers can scale to their
    // own range; InQuad at 0.5 gives 0.25, OutQuad 0.75.
    return Curve::run(t, 0.0f, 1.0f);
}

float Curve(Ease ease, float t) {
    using E = tweeny::easing;
    // Each enumerator needs its own case here; one without a case would fall through to the plain
    // t below and act as linear.
    switch (ease) {
    case Ease::Linear: return Run<E::linearEasing>(t);
    case Ease::InSine: return Run<E::sinusoidalInEasing>(t);
    case Ease::OutSine: return Run<E::sinusoidalOutEasing>(t);
    case Ease::InOutSine: return Run<E::sinusoidalInOutEasing>(t);
    case Ease::InQuad: return Run<E::quadraticInEasing>(t);
    case Ease::OutQuad: return Run<E::quadraticOutEasing>(t);
    case Ease::InOutQuad: return Run<E::quadraticInOutEasing>(t);
    case Ease::InCubic: return Run<E::cubicInEasing>(t);
    case Ease::OutCubic: return Run<E::cubicOutEasing>(t);
    case Ease::InOutCubic: return Run<E::cubicInOutEasing>(t);
    case Ease::InQuart: return Run<E::quarticInEasing>(t);
    case Ease::OutQuart: return Run<E::quarticOutEasing>(t);
    case Ease::InOutQuart: return Run<E::quarticInOutEasing>(t);
    case Ease::InQuint: return Run<E::quinticInEasing>(t);
    case Ease::OutQuint: return Run<E::quinticOutEasing>(t);
    case Ease::InOutQuint: return Run<E::quinticInOutEasing>(t);
    case Ease::InExpo: return Run<E::exponentialInEasing>(t);
    case Ease::OutExpo: return Run<E::exponentialOutEasing>(t);
    case Ease::InOutExpo: return Run<E::exponentialInOutEasing>(t);
    case Ease::InCirc: return Run<E::circularInEasing>(t);
    case Ease::OutCirc: return Run<E::circularOutEasing>(t);
    case Ease::InOutCirc: return Run<E::circularInOutEasing>(t);
    // The Back and Elastic curves overshoot, so their results can leave the range 0 to 1 partway
    // through.
    case Ease::InBack: return Run<E::backInEasing>(t);
    case Ease::OutBack: return Run<E::backOutEasing>(t);
    case Ease::InOutBack: return Run<E::backInOutEasing>(t);
    case Ease::InElastic: return Run<E::elasticInEasing>(t);
    case Ease::OutElastic: return Run<E::elasticOutEasing>(t);
    case Ease::InOutElastic: return Run<E::elasticInOutEasing>(t);
    case Ease::InBounce: return Run<E::bounceInEasing>(t);
    case Ease::OutBounce: return Run<E::bounceOutEasing>(t);
    case Ease::InOutBounce: return Run<E::bounceInOutEasing>(t);
    }
    return t; // not reached: Evaluate has checked the enumeration
}

} // namespace

float Evaluate(Ease ease, float t) {
    // The unsigned cast turns negative values into huge ones, so one comparison covers both ends.
    // It relies on InOutBounce being the last enumerator; an ease added after it would be
    // rejected.
    if (static_cast<unsigned>(ease) > static_cast<unsigned>(Ease::InOutBounce)) {
        throw std::invalid_argument("Evaluate: ease " + std::to_string(static_cast<int>(ease)) +
                                    " is not a value of Engine::Ease");
    }
    // NaN fails both comparisons below and would otherwise reach the curve.
    if (std::isnan(t)) {
        throw std::invalid_argument("Evaluate: progress is not a number");
    }
    // Returning exact end values makes each ease start at 0 and finish at 1 without rounding
    // error, and clamps progress outside the range: -0.5 gives 0 and 1.2 gives 1.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Curve(ease, t);
}

} // namespace Engine
