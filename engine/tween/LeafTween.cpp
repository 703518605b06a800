#include "engine/tween/LeafTween.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

LeafTween::LeafTween(double duration, const char* operation) : _duration(duration) {
    if (!std::isfinite(duration) || duration < 0.0) {
        throw std::invalid_argument(std::string(operation) +
                                    ": the duration must be a finite number of seconds >= 0, got " +
                                    std::to_string(duration));
    }
}

void LeafTween::SetEase(Ease ease) {
    Evaluate(ease, 0.5f); // rejects a value outside the enumeration now, not mid-frame
    _ease = ease;
}

void LeafTween::MoveContent(double /*from*/, double to) { Render(to); }

void LeafTween::JumpContent(double to) { Render(to); }

void LeafTween::CompleteEndless() { Apply(1.0f); }

void LeafTween::Render(double content) {
    float progress = 1.0f; // a zero-length tween is at its end as soon as it begins
    if (content < 0.0) {
        progress = 0.0f;
    } else if (_duration > 0.0) {
        progress = static_cast<float>(content / _duration);
    }
    Apply(Evaluate(_ease, progress));
}

} // namespace Engine
