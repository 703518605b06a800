/*
 * Runs the clock of a tween: it turns a position in seconds into a loop and a content time, and
 * lets the subclass render that through OnBegin, MoveContent, JumpContent and CompleteEndless. A
 * free tween advances through Step, while a sequence drives its steps with PlayTo and JumpTo.
 * PlayTo begins the tween once the delay has passed, travels from the old cursor to the new one,
 * then deals with completion. Hooks and callbacks may kill the tween, so IsActive is asked again
 * after them.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

// Marks the tween as inside its own step, so that a completion asked for from a
// callback waits until the step has unwound.
class Tween::BusyScope {
public:
    explicit BusyScope(Tween& tween) : _tween(tween), _was(tween._busy) { _tween._busy = true; }
    // Restores the earlier value instead of clearing it, so an inner scope does not end an outer
    // one. As a destructor it also covers early returns and exceptions.
    ~BusyScope() { _tween._busy = _was; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Tween& _tween;
    bool _was;
};

void Tween::SetDelay(double seconds) {
    RequireTimingOpen("Tween::SetDelay");
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw std::invalid_argument("Tween::SetDelay: the delay must be a finite number of seconds >= 0, got " +
                                    std::to_string(seconds));
    }
    _delay = seconds;
}

void Tween::SetLoops(int count, LoopType type) {
    RequireTimingOpen("Tween::SetLoops");
    if (count == 0 || count < -1) {
        throw std::invalid_argument("Tween::SetLoops: the count must be -1 (forever) or at least 1, got " +
                                    std::to_string(count));
    }
    // PassForward treats whatever is not Restart as Yoyo, so other values are refused here.
    if (type != LoopType::Restart && type != LoopType::Yoyo) {
        throw std::invalid_argument("Tween::SetLoops: loop type " + std::to_string(static_cast<int>(type)) +
                                    " is not a value of Engine::LoopType");
    }
    _loops = count;
    _loopType = type;
}

void Tween::SetUnscaled(bool unscaled) {
    if (_parent != nullptr) {
        throw std::logic_error("Tween::SetUnscaled: the tween is in a sequence, which sets its pace");
    }
    _unscaled = unscaled;
}

void Tween::SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }

void Tween::SetTarget(LifeWatch target) { _target = std::move(target); }

void Tween::SetOwner(const void* owner) { _owner = owner; }

double Tween::TotalDuration() const {
    const double loop = LoopDuration();
    // Content without length ignores the loop count, even -1, and is over as soon as the delay is.
    // Otherwise a delay of 0.5 and 3 loops of 2 s give 6.5.
    if (loop <= 0.0) {
        return _delay;
    }
    if (_loops < 0 || std::isinf(loop)) {
        return std::numeric_limits<double>::infinity();
    }
    return _delay + loop * static_cast<double>(_loops);
}

bool Tween::IsActive() const {
    // Asking the parent silences the steps of an ended sequence, although their own state still
    // says Playing.
    return _state == State::Playing && (_parent == nullptr || _parent->IsActive());
}

void Tween::Step(double delta) {
    if (IsActive()) {
        PlayTo(_position + delta);
    }
}

void Tween::PlayTo(double position) {
    if (!IsActive() || !TargetAlive()) {
        return;
    }
    _stepped = true;
    const double total = TotalDuration();
    position = std::min(position, total);
    // Only a begun tween may stop here: one without length must still begin even if its first step
    // leaves the position unchanged.
    if (_begun && position == _position) {
        return;
    }
    const Cursor from = _cursor;
    _position = position;
    {
        BusyScope busy(*this);
        if (!_begun) {
            // The start value is read after the delay. With a delay of 0.5, a step of 0.3 returns
            // here; a second one reaches 0.6, begins the tween and plays to content 0.1.
            if (position < _delay) {
                return;
            }
            _begun = true;
            OnBegin();
            if (!IsActive()) {
                return;
            }
        }
        _cursor = LocateFromCursor(position);
        Travel(from, _cursor);
    }
    // Runs after the busy scope has closed, or the completion would be put off again.
    if (!IsActive() || HonourCompleteRequest()) {
        return;
    }
    if (position < total) {
        // Falling back below the end re-arms the report, so a step in a looping sequence can
        // complete once per pass.
        _passComplete = false;
    } else if (!_passComplete) {
        _passComplete = true;
        ReportCompletion();
    }
}

void Tween::JumpTo(double position) {
    if (!IsActive() || !TargetAlive()) {
        return;
    }
    _stepped = true;
    const double total = TotalDuration();
    _position = std::min(position, total);
    // Landing at the end counts as already reported, so a jump past a step does not call its
    // completion callback.
    _passComplete = _position >= total;
    {
        BusyScope busy(*this);
        if (!_begun) {
            if (_position < _delay) {
                return;
            }
            _begun = true;
            OnBegin();
            if (!IsActive()) {
                return;
            }
        }
        _cursor = Locate(_position);
        JumpContent(_cursor.content);
    }
    HonourCompleteRequest();
}

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (complete) {
        // Only a completing kill waits for the running step to unwind; a plain kill takes effect
        // at once.
        if (_busy) {
            _completeRequested = true;
            return;
        }
        CompleteNow();
        // A free tween has finished by now. A step in a sequence is still playing after it
        // completes, so it is ended below.
        if (!IsActive()) {
            return;
        }
    }
    End(State::Killed);
}

void Tween::KillOwnedBy(const void* owner, bool complete) {
    if (_owner == owner) {
        Kill(complete);
    }
}

void Tween::RequireNotBegun(const char* operation) const {
    if (_begun) {
        throw std::logic_error(std::string(operation) + ": the tween has already begun playing");
    }
}

Tween::Cursor Tween::Locate(double position) const {
    const double loop = LoopDuration();
    const double t = position - _delay;
    if (t < 0.0) {
        return {0.0, Before, true};
    }
    if (loop <= 0.0) {
        return {0.0, 0.0, true}; // zero-length content has a single instant
    }
    // Handled apart because dividing would yield a loop past the last one. Two yoyo loops end on
    // loop 1, which runs backward, so the content ends at Before.
    if (position >= TotalDuration()) {
        const double last = static_cast<double>(_loops) - 1.0;
        const bool forward = PassForward(last);
        return {last, forward ? loop : Before, forward};
    }
    if (std::isinf(loop)) {
        return {0.0, t, true};
    }
    // With a delay of 1 and yoyo loops of 2 s, position 4.5 gives t = 3.5, loop 1 and within =
    // 1.5; that loop runs backward, so the content is 0.5.
    double index = std::floor(t / loop);
    double within = t - index * loop;
    if (within >= loop) { // rounding just below a loop boundary
        index += 1.0;
        within -= loop;
    }
    within = std::max(within, 0.0);
    const bool forward = PassForward(index);
    return {index, forward ? within : loop - within, forward};
}

// Most steps stay inside the current loop: no division needed.
Tween::Cursor Tween::LocateFromCursor(double position) const {
    const double loop = LoopDuration();
    // The end of the tween is left to Locate, which returns it exactly.
    if (_cursor.content != Before && loop > 0.0 && std::isfinite(loop) && position < TotalDuration()) {
        const double within = position - (_delay + _cursor.loop * loop);
        if (within >= 0.0 && within < loop) {
            return {_cursor.loop, _cursor.forward ? within : loop - within, _cursor.forward};
        }
    }
    return Locate(position);
}

bool Tween::PassForward(double loop) const {
    return _loopType == LoopType::Restart || std::floor(loop * 0.5) * 2.0 == loop; // even loops go forward
}

// Crossing loops: finish the current pass, reposition if the next pass starts
// elsewhere (a restart, or whole loops skipped by a long step), then play on.
void Tween::Travel(const Cursor& from, const Cursor& to) {
    if (to.loop == from.loop) {
        MoveContent(from.content, to.content);
        return;
    }
    const double loop = LoopDuration();
    const auto passStart = [loop](bool forward) { return forward ? Before : loop; };
    const auto passEnd = [loop](bool forward) { return forward ? loop : Before; };
    const bool ahead = to.loop > from.loop;
    // Going ahead, a pass is left at its end and the next entered at its start; going back, the
    // other way round. Forward passes start at Before, not 0, so that a callback at time 0 is
    // still passed.
    const double leave = ahead ? passEnd(from.forward) : passStart(from.forward);
    const double enter = ahead ? passStart(to.forward) : passEnd(to.forward);
    MoveContent(from.content, leave);
    if (!IsActive()) {
        return;
    }
    // Restarting a 2 s loop from 1.5 to 0.5 of the next plays to 2, jumps to Before and plays to
    // 0.5. A yoyo turns round at 2, so it needs no jump.
    if (enter != leave) {
        JumpContent(enter);
        if (!IsActive()) {
            return;
        }
    }
    MoveContent(enter, to.content);
}

void Tween::CompleteNow() {
    if (std::isfinite(TotalDuration())) {
        PlayTo(TotalDuration());
        return;
    }
    if (!TargetAlive()) {
        return;
    }
    _stepped = true;
    {
        BusyScope busy(*this);
        // Completing during the delay still has to read the start value before the end can be
        // rendered.
        if (!_begun) {
            _begun = true;
            OnBegin();
        }
        if (IsActive()) {
            CompleteEndless();
        }
    }
    if (IsActive()) {
        ReportCompletion();
    }
}

void Tween::ReportCompletion() {
    // A step in a sequence stays playable, since a later loop may run it again.
    if (_parent == nullptr) {
        End(State::Finished); // the handle is already inactive inside the callback
    }
    if (!_onComplete) {
        return;
    }
    // Held here so that the callback may replace or drop the tween's callback.
    std::function<void()> callback = std::move(_onComplete);
    _onComplete = nullptr;
    callback();
    // A callback that set a new one during the call keeps it.
    if (_parent != nullptr && !_onComplete) {
        _onComplete = std::move(callback); // a step in a looping sequence completes again
    }
}

bool Tween::HonourCompleteRequest() {
    if (!_completeRequested) {
        return false;
    }
    // Cleared first, because CompleteNow can come back here through PlayTo.
    _completeRequested = false;
    if (IsActive()) {
        CompleteNow();
        if (IsActive()) {
            End(State::Killed);
        }
    }
    return true;
}

bool Tween::TargetAlive() {
    // A tween whose target is gone ends as killed and does not report completion.
    if (_target.Expired()) {
        End(State::Killed);
        return false;
    }
    return true;
}

void Tween::End(State state) {
    _state = state;
    _life.End();
}

void Tween::RequireTimingOpen(const char* operation) const {
    // The cursor and the end stored by a parent sequence both derive from the delay and loop
    // count, so these are fixed from here on.
    if (_stepped || _parent != nullptr) {
        throw std::logic_error(std::string(operation) +
                               ": the tween has already been stepped or put in a sequence; set its timing before");
    }
}

} // namespace Engine
