#pragma once

#include "engine/tween/LeafTween.h"
#include "engine/tween/Tweenable.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

// Drives a value from a start to an end through a getter and a setter, so that it
// knows nothing of what owns the value. The start is read from the getter when the
// tween begins playing, unless From gave one.
template <Tweenable T>
class ValueTween final : public LeafTween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
        : LeafTween(duration, "TweenManager::To"), _getter(std::move(getter)), _setter(std::move(setter)),
          _end(end) {
        if (!_getter) {
            throw std::invalid_argument("TweenManager::To: the getter is empty");
        }
        if (!_setter) {
            throw std::invalid_argument("TweenManager::To: the setter is empty");
        }
    }

    // Starts from start instead of the current value, and shows it at once.
    void From(T start) {
        RequireNotBegun("From");
        _start = start;
        _fixedStart = true;
        _setter(start);
    }

    // Starts from the current value plus offset, shown at once.
    void FromRelative(T offset)
        requires requires(T a) { a + a; }
    {
        RequireNotBegun("FromRelative");
        From(_getter() + offset);
    }

private:
    void OnBegin() override {
        if (!_fixedStart) {
            _start = _getter();
        }
    }

    void Apply(float eased) override {
        if (eased == 1.0f) {
            _setter(_end);
        } else if (eased == 0.0f) {
            _setter(_start);
        } else {
            _setter(Interpolate(_start, _end, eased));
        }
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
    bool _fixedStart = false;
};

} // namespace Engine
