/*
 * Holds the tweens in one vector, steps them once per Advance and erases the dead ones after the
 * stepping loop. The creating calls append a tween to that vector and wrap it in a non-owning
 * handle. Loops that can run callbacks go by index up to a count taken beforehand, since a
 * callback may append and reallocate the vector. Release moves a tween out to a sequence and
 * leaves a null slot, so the loops test for null before using one.
 */
#include "engine/tween/TweenManager.h"

#include "engine/tween/PathTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

void RequireDelta(float delta, const char* name) {
    // NaN and infinity fail isfinite. Zero passes, so a frame with no scaled time still steps its
    // tweens.
    if (!std::isfinite(delta) || delta < 0.0f) {
        throw std::invalid_argument(std::string("TweenManager::Advance: ") + name +
                                    " must be a finite number of seconds >= 0, got " + std::to_string(delta));
    }
}

} // namespace

TweenHandle TweenManager::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                                float duration, int vibrato, float elasticity) {
    return TweenHandle(Adopt(std::make_unique<PunchTween>(std::move(getter), std::move(setter), punch,
                                                          static_cast<double>(duration), vibrato, elasticity)));
}

TweenHandle TweenManager::Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                               std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    return TweenHandle(Adopt(std::make_unique<PathTween>(std::move(getter), std::move(setter), std::move(waypoints),
                                                         static_cast<double>(duration), type, resolution)));
}

SequenceHandle TweenManager::CreateSequence() { return SequenceHandle(Adopt(std::make_unique<Sequence>(*this))); }

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    RequireDelta(scaledDelta, "scaledDelta");
    RequireDelta(unscaledDelta, "unscaledDelta");
    if (_advancing) {
        throw std::logic_error("TweenManager::Advance: called again from inside a tween callback");
    }
    // Built after the re-entry check, so a rejected nested call leaves the outer call's flag set.
    // The destructor also clears the flag when a callback throws, which lets a later Advance run.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{_advancing};
    _advancing = true;

    // Tweens added by callbacks land past this count and wait for the next Advance.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = _tweens[i].get(); // the vector may grow; the tween does not move
        if (tween != nullptr && tween->IsActive()) {
            tween->Step(tween->Unscaled() ? unscaledDelta : scaledDelta);
        }
    }
    // Erasing inside the loop would shift the indexes still to be visited. If the first of three
    // tweens finishes and its callback adds a fourth, the loop visits indexes 0 to 2, then this
    // keeps the two still active and the new one.
    std::erase_if(_tweens, [](const std::unique_ptr<Tween>& tween) { return tween == nullptr || !tween->IsActive(); });
}

void TweenManager::KillAll() {
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i] != nullptr) {
            _tweens[i]->Kill(false);
        }
    }
}

void TweenManager::KillByOwner(const void* owner, bool complete) {
    // A tween without an owner stores null, so null cannot serve as an owner to search for.
    if (owner == nullptr) {
        throw std::invalid_argument("TweenManager::KillByOwner: the owner is null");
    }
    // Completion callbacks may add tweens; those are not looked at.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = _tweens[i].get();
        if (tween != nullptr && tween->IsActive()) {
            tween->KillOwnedBy(owner, complete);
        }
    }
}

std::size_t TweenManager::Count() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const std::unique_ptr<Tween>& t) {
        return t != nullptr && t->IsActive();
    }));
}

// Ownership passes to the caller, while the tween keeps its address, so handles to it stay valid.
// The checks come before the move, so a throw leaves the vector unchanged.
std::unique_ptr<Tween> TweenManager::Release(Tween& step, const Sequence& into, const char* operation) {
    const std::string where(operation);
    if (&step == &into) {
        throw std::logic_error(where + ": a sequence cannot contain itself");
    }
    // A tween taken by a sequence has left _tweens; without this test the search below would
    // report another manager.
    if (step.Parent() != nullptr) {
        throw std::logic_error(where + ": the tween is already in a sequence");
    }
    if (step.Stepped()) {
        throw std::logic_error(where + ": the tween has already been stepped; put it in the sequence before");
    }
    // Steps are usually taken right after they are made, so look from the back.
    const auto found = std::find_if(_tweens.rbegin(), _tweens.rend(),
                                    [&step](const std::unique_ptr<Tween>& tween) { return tween.get() == &step; });
    if (found == _tweens.rend()) {
        throw std::logic_error(where + ": the tween belongs to another TweenManager");
    }
    // The empty slot is dropped at the end of the next Advance: a loop over the
    // tweens may be running further up the stack.
    return std::move(*found);
}

} // namespace Engine
