#pragma once

#include "engine/core/Lifetime.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

// What every tween handle offers: a checked, non-owning reference to a tween that
// its manager owns, with chainable settings. A handle outlives its tween safely:
// once the tween has finished or been killed, IsActive() is false, Kill() does
// nothing and the settings throw std::logic_error.
template <class Self>
class TweenOptions {
public:
    bool IsActive() const { return _node != nullptr && !_watch.Expired() && _node->IsActive(); }

    // Without complete nothing is called back; with it the tween first jumps to its
    // end and calls its completion.
    void Kill(bool complete = false) {
        if (IsActive()) {
            _node->Kill(complete);
        }
    }

    // count -1 loops forever; any count up to the largest int keeps looping.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        Node("SetLoops").SetLoops(count, type);
        return Me();
    }
    Self& SetDelay(float seconds) {
        Node("SetDelay").SetDelay(seconds);
        return Me();
    }
    // Advances by real time, so it also runs while the game's time scale is 0.
    Self& SetUnscaled(bool unscaled = true) {
        Node("SetUnscaled").SetUnscaled(unscaled);
        return Me();
    }
    Self& OnComplete(std::function<void()> callback) {
        Node("OnComplete").SetOnComplete(std::move(callback));
        return Me();
    }
    // The tween dies silently with its target (see Lifetime).
    Self& SetTarget(LifeWatch target) {
        Node("SetTarget").SetTarget(std::move(target));
        return Me();
    }
    // For TweenManager::KillByOwner.
    Self& SetOwner(const void* owner) {
        Node("SetOwner").SetOwner(owner);
        return Me();
    }

protected:
    TweenOptions() = default;
    explicit TweenOptions(Tween& node) : _node(&node), _watch(node.Watch()) {}

    Tween& Node(const char* operation) const {
        if (!IsActive()) {
            throw std::logic_error(std::string("Tween handle ") + operation +
                                   ": the tween is not active (finished, killed, or the handle is empty)");
        }
        return *_node;
    }

    Tween* _node = nullptr; // dereferenced only while _watch says it exists
    LifeWatch _watch;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

} // namespace Engine
