/*
 * Builds a sequence by moving free tweens out of the manager and into it. Each adding call finds
 * its Sequence through Self; those that add a tween also go through Take, which checks both sides
 * and has the manager release the tween. Calls return the handle itself so that they can be
 * chained.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/TweenManager.h"

#include <stdexcept>
#include <string>

namespace Engine {

// Every check that can fail runs before the step is taken from the manager, so a
// refused step stays a free tween.
SequenceHandle& SequenceHandle::Append(const TweenHandle& step) {
    Sequence& sequence = Self("Append");
    // Sequence::Append checks this as well, but by then it owns the step, and throwing would
    // destroy it.
    sequence.RequireFiniteEnd("SequenceHandle::Append");
    sequence.Append(Take(step, "SequenceHandle::Append"));
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& step) {
    Sequence& sequence = Self("Join");
    // No check of the end is needed: the start of the last appended entry is finite even when that
    // step never ends.
    sequence.Join(Take(step, "SequenceHandle::Join"));
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& step) {
    Sequence& sequence = Self("Insert");
    Sequence::RequireTime(time, "SequenceHandle::Insert", "time");
    sequence.Insert(time, Take(step, "SequenceHandle::Insert"));
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    Self("AppendInterval").AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    Self("AppendCallback").AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> callback) {
    Self("InsertCallback").InsertCallback(time, std::move(callback));
    return *this;
}

Sequence& SequenceHandle::Self(const char* operation) const {
    return static_cast<Sequence&>(Node(operation)); // made from a Sequence
}

std::unique_ptr<Tween> SequenceHandle::Take(const TweenHandle& step, const char* operation) const {
    Sequence& sequence = Self(operation);
    // Has to precede Release, for the same reason as the checks in the callers.
    sequence.RequireEditable(operation);
    Tween* node = step.ActiveNode();
    if (node == nullptr) {
        throw std::logic_error(std::string(operation) +
                               ": the step is not active (finished, killed, or the handle is empty)");
    }
    return sequence.Manager().Release(*node, sequence, operation);
}

} // namespace Engine
