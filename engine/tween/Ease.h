#pragma once

namespace Engine {

// Shapes of motion over a tween's progress. The curves themselves come from the
// tweeny package; this enumeration is the engine's own name for each of them.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease of every tween that sets none: fast start, gentle arrival.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t. t is clamped to [0, 1] and the ends
// are exact (0 at 0, 1 at 1) for every curve, so nothing starts or lands off its
// mark; in between, back and elastic curves may leave [0, 1].
// Throws std::invalid_argument for a value outside the enumeration or a NaN t.
float Evaluate(Ease ease, float t);

} // namespace Engine
