/*
 * Keeps a list of timed entries and plays them by moving one content time over them. While
 * building, Place and PlaceCallback add entries and stretch _duration to the latest end, and
 * _lastStart remembers where Join puts its step. While playing, the Tween base calls MoveContent
 * to play through a stretch of time or JumpContent to reposition without firing callbacks. Steps
 * and callbacks can end the sequence at any moment, so the playing loops test IsActive as they go.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

void Sequence::RequireTime(double time, const char* operation, const char* what) {
    if (!std::isfinite(time) || time < 0.0) {
        throw std::invalid_argument(std::string(operation) + ": the " + what +
                                    " must be a finite number of seconds >= 0, got " + std::to_string(time));
    }
}

void Sequence::RequireEditable(const char* operation) const {
    // A parent sequence stores this one's end when it is placed, and a running one has located
    // itself by its duration, so later growth would upset both.
    if (Stepped() || Parent() != nullptr) {
        throw std::logic_error(std::string(operation) +
                               ": the sequence has already been stepped or put in another sequence; build it before");
    }
}

void Sequence::Append(std::unique_ptr<Tween> step) {
    RequireFiniteEnd("SequenceHandle::Append");
    // Read before Place raises _duration. Appending a 3 s step to a 2 s sequence starts it at 2
    // and makes the duration 5; a 1 s step joined next also starts at 2 and leaves the duration at
    // 5.
    const double start = _duration;
    Place(start, std::move(step), "SequenceHandle::Append");
    _lastStart = start;
}

void Sequence::Join(std::unique_ptr<Tween> step) { Place(_lastStart, std::move(step), "SequenceHandle::Join"); }

void Sequence::Insert(double time, std::unique_ptr<Tween> step) {
    RequireTime(time, "SequenceHandle::Insert", "time");
    Place(time, std::move(step), "SequenceHandle::Insert");
}

void Sequence::AppendInterval(double seconds) {
    RequireEditable("SequenceHandle::AppendInterval");
    RequireTime(seconds, "SequenceHandle::AppendInterval", "interval");
    RequireFiniteEnd("SequenceHandle::AppendInterval");
    _lastStart = _duration;
    _duration += seconds;
}

void Sequence::AppendCallback(std::function<void()> callback) {
    RequireFiniteEnd("SequenceHandle::AppendCallback");
    const double time = _duration;
    PlaceCallback(time, std::move(callback), "SequenceHandle::AppendCallback");
    _lastStart = time;
}

void Sequence::InsertCallback(double time, std::function<void()> callback) {
    RequireTime(time, "SequenceHandle::InsertCallback", "time");
    PlaceCallback(time, std::move(callback), "SequenceHandle::InsertCallback");
}

void Sequence::SetEase(Ease /*ease*/) {
    throw std::logic_error("Sequence::SetEase: a sequence has no ease of its own; set the ease of its steps");
}

void Sequence::KillOwnedBy(const void* owner, bool complete) {
    Tween::KillOwnedBy(owner, complete);
    // When the sequence itself has just been killed, IsActive is false and its steps are left
    // alone.
    for (std::size_t i = 0; i < _entries.size() && IsActive(); ++i) {
        if (_entries[i].tween != nullptr) {
            _entries[i].tween->KillOwnedBy(owner, complete);
        }
    }
}

void Sequence::Place(double start, std::unique_ptr<Tween> step, const char* operation) {
    RequireEditable(operation);
    if (step == nullptr) {
        throw std::invalid_argument(std::string(operation) + ": the step is null");
    }
    step->AttachTo(*this);
    // The stored end stays right because a tween with a parent refuses SetDelay and SetLoops. An
    // endless step makes it infinite.
    const double end = start + step->TotalDuration();
    _duration = std::max(_duration, end);
    _entries.push_back({start, end, std::move(step), {}});
}

void Sequence::PlaceCallback(double time, std::function<void()> callback, const char* operation) {
    RequireEditable(operation);
    if (!callback) {
        throw std::invalid_argument(std::string(operation) + ": the callback is empty");
    }
    _duration = std::max(_duration, time);
    _entries.push_back({time, time, nullptr, std::move(callback)});
}

void Sequence::RequireFiniteEnd(const char* operation) const {
    // Placing only ever takes the larger duration, so one endless step keeps it infinite for good.
    if (std::isinf(_duration)) {
        throw std::logic_error(std::string(operation) +
                               ": the sequence already holds a step that never ends, so nothing comes after it");
    }
}

// Plays from one content time to another, stopping at every step boundary and
// callback in between so that everything happens in time order, also on a long step.
void Sequence::MoveContent(double from, double to) {
    if (from == to) {
        return;
    }
    const bool forward = to > from;
    // With a step over 0 to 1 and another over 2 to 3, moving from 0.5 to 2.5 collects 1 and 2,
    // then adds 2.5 as the last stop. The visits are 0.5 to 1, 1 to 2 and 2 to 2.5.
    CollectBreakpoints(std::min(from, to), std::max(from, to));
    if (!forward) {
        std::reverse(_breakpoints.begin(), _breakpoints.end());
    }
    _breakpoints.push_back(to);
    double previous = from;
    for (std::size_t i = 0; i < _breakpoints.size(); ++i) {
        const double time = _breakpoints[i];
        if (forward) {
            VisitForward(previous, time);
        } else {
            VisitBackward(previous, time);
        }
        _content = time;
        if (!IsActive()) {
            return;
        }
        previous = time;
    }
}

void Sequence::JumpContent(double to) {
    // Going back, the earliest steps are set last, so their values win; going on,
    // the latest steps win.
    const bool back = to < _content;
    const std::size_t count = _entries.size();
    for (std::size_t n = 0; n < count && IsActive(); ++n) {
        Entry& entry = _entries[back ? count - 1 - n : n];
        if (entry.tween != nullptr) {
            // The time may be negative: jumping to 1 gives a step that starts at 3 the position
            // -2. That returns a begun step to its start value and leaves one that has not begun
            // untouched.
            entry.tween->JumpTo(to - entry.start);
        }
    }
    _content = to;
}

void Sequence::CompleteEndless() {
    if (std::isfinite(_duration)) { // loops forever: finish the current loop
        MoveContent(_content, _duration);
        return;
    }
    // A step never ends: complete every step and fire the callbacks not yet passed.
    for (std::size_t i = 0; i < _entries.size() && IsActive(); ++i) {
        Entry& entry = _entries[i];
        if (entry.tween != nullptr) {
            // A step already at its end does not report again, as PlayTo ignores an unchanged
            // position.
            entry.tween->Kill(true);
        } else if (entry.start > _content) {
            entry.callback();
        }
    }
    _content = _duration;
}

void Sequence::VisitForward(double from, double to) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (entry.tween == nullptr) {
            // The start of the interval is excluded and its end included, so a callback on a
            // boundary between two visits fires once.
            if (from < entry.start && entry.start <= to) {
                entry.callback();
            }
        } else if (entry.start <= to && entry.end >= from) {
            // At or past its end exactly, whatever the rounding of start + length.
            entry.tween->PlayTo(to >= entry.end ? entry.tween->TotalDuration() : to - entry.start);
        }
        if (!IsActive()) {
            return;
        }
    }
}

void Sequence::VisitBackward(double from, double to) {
    for (std::size_t i = _entries.size(); i-- > 0;) {
        Entry& entry = _entries[i];
        // Runs in reverse order so that earlier entries set their values last. A step that has not
        // begun is skipped, since playing it would read its start value on the way back.
        if (entry.tween != nullptr && entry.tween->Begun() && entry.start <= from && entry.end >= to) {
            entry.tween->PlayTo(to - entry.start);
            if (!IsActive()) {
                return;
            }
        }
    }
}

void Sequence::CollectBreakpoints(double low, double high) {
    _breakpoints.clear();
    const auto consider = [this, low, high](double time) {
        // Both bounds are excluded: the move already stands at one, and MoveContent adds the other
        // itself.
        if (low < time && time < high) {
            _breakpoints.push_back(time);
        }
    };
    for (const Entry& entry : _entries) {
        consider(entry.start);
        if (entry.tween != nullptr) {
            consider(entry.end);
        }
    }
    std::sort(_breakpoints.begin(), _breakpoints.end());
    // Steps joined together share their start times, and a repeated stop would cause a visit of no
    // length.
    _breakpoints.erase(std::unique(_breakpoints.begin(), _breakpoints.end()), _breakpoints.end());
}

} // namespace Engine
