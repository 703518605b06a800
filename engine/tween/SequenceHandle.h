#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"

#include <functional>
#include <memory>

namespace Engine {

// A handle to a sequence, which is built through it. A step must be a tween of the
// same manager that has not been stepped yet and is in no other sequence; from then
// on the sequence drives it. Building ends when the sequence is first stepped.
// Killing the sequence kills its steps: neither it nor they call back.
class SequenceHandle : public TweenOptions<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Sequence& node) : TweenOptions(node) {}

    SequenceHandle& Append(const TweenHandle& step);
    // Runs together with the step appended last (see Sequence::Join).
    SequenceHandle& Join(const TweenHandle& step);
    SequenceHandle& Insert(float time, const TweenHandle& step);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float time, std::function<void()> callback);

    operator TweenHandle() const { return IsActive() ? TweenHandle(*_node) : TweenHandle(); }

private:
    Sequence& Self(const char* operation) const;
    std::unique_ptr<Tween> Take(const TweenHandle& step, const char* operation) const;
};

} // namespace Engine
