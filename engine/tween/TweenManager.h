#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/PathType.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweenable.h"
#include "engine/tween/ValueTween.h"
#include "engine/tween/ValueTweenHandle.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class Sequence;

// Owns and advances every tween of one scene. Tweens drive values through getter and
// setter callables and know nothing of scene objects. The creating calls return
// non-owning handles; a tween lives until it completes or is killed.
//
// Callbacks run inside Advance and may create or kill tweens, the calling one
// included. A tween created during Advance takes its first step at the next one.
// Default ease: DefaultEase (OutQuad). Errors: std::invalid_argument for a bad value,
// std::logic_error for a call that does not fit the tween's state.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    TweenManager(TweenManager&&) = delete;
    TweenManager& operator=(TweenManager&&) = delete;
    ~TweenManager() = default;

    // From the value the getter gives when the tween begins playing to end.
    template <Tweenable T>
    ValueTweenHandle<T> To(std::type_identity_t<std::function<T()>> getter,
                           std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        return ValueTweenHandle<T>(Adopt(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end,
                                                                          static_cast<double>(duration))));
    }

    // Shakes the value around its start and returns it there exactly (see PunchTween).
    TweenHandle Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                      float duration, int vibrato = 10, float elasticity = 1.0f);

    // Through every waypoint to the last (see PathTween); resolution is the number
    // of samples per segment for measuring its length.
    TweenHandle Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     std::vector<Vector3> waypoints, float duration, PathType type = PathType::CatmullRom,
                     int resolution = 10);

    SequenceHandle CreateSequence();

    // One frame's step: scaled tweens by scaledDelta, unscaled ones by unscaledDelta.
    void Advance(float scaledDelta, float unscaledDelta);
    // Scene teardown: every tween dies without any callback.
    void KillAll();
    // Kills the tweens and sequence steps owned by owner; complete as for Kill.
    void KillByOwner(const void* owner, bool complete = false);
    // Live tweens and sequences the manager drives (a sequence counts once).
    std::size_t Count() const;

    // Hands a free, unstepped tween of this manager over to a sequence of it.
    std::unique_ptr<Tween> Release(Tween& step, const Sequence& into, const char* operation);

private:
    template <class Node>
    Node& Adopt(std::unique_ptr<Node> node) {
        Node& adopted = *node;
        _tweens.push_back(std::move(node));
        return adopted;
    }

    // Finished and killed tweens stay here until the end of the next Advance, so that
    // none is freed while one of its callbacks may still be running.
    std::vector<std::unique_ptr<Tween>> _tweens;
    bool _advancing = false;
};

} // namespace Engine
