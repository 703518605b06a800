/*
 * Swings a value around its start by adding a fading sine wave along the punch vector. OnBegin
 * stores the start once and Apply computes each value from it, so no error builds up from frame to
 * frame.
 */
#include "engine/tween/PunchTween.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

PunchTween::PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                       double duration, int vibrato, float elasticity)
    : LeafTween(duration, "TweenManager::Punch"), _getter(std::move(getter)), _setter(std::move(setter)),
      _punch(punch), _vibrato(vibrato), _elasticity(elasticity) {
    if (!_getter) {
        throw std::invalid_argument("TweenManager::Punch: the getter is empty");
    }
    if (!_setter) {
        throw std::invalid_argument("TweenManager::Punch: the setter is empty");
    }
    if (!std::isfinite(punch.x) || !std::isfinite(punch.y) || !std::isfinite(punch.z)) {
        throw std::invalid_argument("TweenManager::Punch: the punch vector must be finite");
    }
    if (vibrato < 1) {
        throw std::invalid_argument("TweenManager::Punch: vibrato must be at least 1, got " +
                                    std::to_string(vibrato));
    }
    // Written as a negation so that NaN is refused too.
    if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
        throw std::invalid_argument("TweenManager::Punch: elasticity must be between 0 and 1, got " +
                                    std::to_string(elasticity));
    }
}

void PunchTween::OnBegin() { _start = _getter(); }

void PunchTween::Apply(float eased) {
    if (!(eased > 0.0f && eased < 1.0f)) {
        _setter(_start); // the ends are the start value itself, not start + 0 * punch
        return;
    }
    // With vibrato 2 and elasticity 0.5, eased = 0.125 gives a wave of 1 and start + 0.875 *
    // punch; eased = 0.375 gives a wave of -1, halved to -0.5, and start - 0.3125 * punch.
    const float wave = std::sin(2.0f * Mathf::Pi * static_cast<float>(_vibrato) * eased);
    const float swing = wave >= 0.0f ? wave : wave * _elasticity;
    _setter(_start + _punch * (swing * (1.0f - eased)));
}

} // namespace Engine
