#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace Engine {

class SequenceHandle;

// A handle to any tween: a value, punch or path tween, or a sequence.
class TweenHandle : public TweenOptions<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween& node) : TweenOptions(node) {}

    // Throws std::logic_error on a sequence, which has no ease of its own.
    TweenHandle& SetEase(Ease ease) {
        Node("SetEase").SetEase(ease);
        return *this;
    }

private:
    friend class SequenceHandle;
    Tween* ActiveNode() const { return IsActive() ? _node : nullptr; }
};

} // namespace Engine
