#pragma once

#include "engine/animation/AnimatorGraph.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {

// Where one state's clip is: the cycle, the time within it and the next event to fire. A looping
// clip fires each event once per cycle (its time-0 events when the cycle starts); a clip that does
// not loop fires each event once and then holds its end.
class StatePlayback {
public:
    void Start(int state) {
        _state = state;
        _time = 0.0f;
        _cycles = 0;
        _nextEvent = 0;
    }

    int StateIndex() const { return _state; }

    // Whole cycles played plus the fraction of the current one; past 1 for a finished clip that
    // does not loop.
    float NormalizedTime(const AnimatorGraph::State& state) const {
        if (!state.clip) {
            return 0.0f;
        }
        return static_cast<float>(_cycles) + _time / state.clip->length;
    }

    float ClipTime(const AnimatorGraph::State& state) const {
        return state.clip ? std::min(_time, state.clip->length) : 0.0f;
    }

    // Moves on by `clipSeconds`, calling `fire(event)` for each event passed, in order. `fire`
    // returns false when the event restarted this playback or stopped its controller; then
    // Advance returns false at once, touching nothing.
    template <class Fire>
    bool Advance(const AnimatorGraph::State& state, float clipSeconds, Fire&& fire) {
        if (!state.clip) {
            return true;
        }
        const float length = state.clip->length;
        float remaining = clipSeconds;
        for (int wraps = 0; state.clip->loop && _time + remaining >= length && wraps < MaxWrapsPerStep; ++wraps) {
            remaining = std::max(0.0f, remaining - (length - _time));
            if (!FireThrough(state, length, fire)) {
                return false;
            }
            _time = 0.0f;
            ++_cycles;
            _nextEvent = 0;
        }
        if (state.clip->loop) {
            // Past the wrap limit whole cycles are skipped without their events.
            remaining = std::fmod(remaining, length);
        }
        _time += remaining;
        return FireThrough(state, std::min(_time, length), fire);
    }

private:
    // Guards against a step of absurd length (a huge time scale or speed) spinning for ever.
    static constexpr int MaxWrapsPerStep = 1000;

    template <class Fire>
    bool FireThrough(const AnimatorGraph::State& state, float time, Fire& fire) {
        while (_nextEvent < state.events.size() && state.events[_nextEvent].time <= time) {
            const AnimationEvent& event = state.events[_nextEvent++];
            if (!fire(event)) {
                return false;
            }
        }
        return true;
    }

    int _state = -1;
    float _time = 0.0f;
    long long _cycles = 0;
    std::size_t _nextEvent = 0;
};

} // namespace Engine
