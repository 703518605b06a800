#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

// A handle to a tween of a float, Vector2, Vector3 or Color, which can also choose
// its start.
template <Tweenable T>
class ValueTweenHandle : public TweenOptions<ValueTweenHandle<T>> {
public:
    ValueTweenHandle() = default;
    explicit ValueTweenHandle(ValueTween<T>& node) : TweenOptions<ValueTweenHandle<T>>(node) {}

    ValueTweenHandle& SetEase(Ease ease) {
        this->Node("SetEase").SetEase(ease);
        return *this;
    }
    // Starts from start instead of the current value; the setter receives it now.
    ValueTweenHandle& From(T start) {
        Value("From").From(start);
        return *this;
    }
    // Starts from the current value plus offset; the setter receives it now.
    ValueTweenHandle& FromRelative(T offset)
        requires requires(T a) { a + a; }
    {
        Value("FromRelative").FromRelative(offset);
        return *this;
    }

    operator TweenHandle() const { return this->IsActive() ? TweenHandle(*this->_node) : TweenHandle(); }

private:
    ValueTween<T>& Value(const char* operation) const {
        return static_cast<ValueTween<T>&>(this->Node(operation)); // made from a ValueTween<T>
    }
};

} // namespace Engine
