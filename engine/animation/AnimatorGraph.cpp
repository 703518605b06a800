/*
 * Checks an animator controller and resolves its names into indices, which playback then uses
 * directly. Parameters, states, animated paths and transitions are built in that order, each stage
 * reading what earlier ones stored. The first fault throws out of the constructor, so a half-built
 * graph never exists. Lookups return -1 for an unknown name, and the building code turns that into
 * an error naming the controller and the faulty part.
 */
#include "engine/animation/AnimatorGraph.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

// The order matters: states look up their speed parameters, paths are gathered from the clips of
// all states, and transitions refer to both states and parameters. `_name` is set first because
// Fail puts it in each message.
AnimatorGraph::AnimatorGraph(const AnimatorController& controller) : _name(controller.name) {
    AddParameters(controller);
    AddStates(controller);
    CollectPaths();
    AddTransitions(controller);
}

void AnimatorGraph::Fail(const std::string& what) const {
    throw std::invalid_argument("animator controller \"" + _name + "\": " + what);
}

void AnimatorGraph::AddParameters(const AnimatorController& controller) {
    for (const AnimatorParameter& parameter : controller.parameters) {
        if (parameter.name.empty()) {
            Fail("a parameter has no name");
        }
        // The empty name is refused above because this constructor would throw its own error,
        // without the controller's name.
        const AnimatorParameterId id(parameter.name);
        // The parameter is not stored yet, so a match can only be an earlier one.
        if (FindParameter(id) >= 0) {
            Fail("two parameters named \"" + parameter.name + "\"");
        }
        if (parameter.type == AnimatorParameterType::Float && !std::isfinite(parameter.defaultFloat)) {
            Fail("parameter \"" + parameter.name + "\": the default is not a finite number");
        }
        _parameters.push_back(
            {parameter.name, id.Hash(), parameter.type, parameter.defaultBool, parameter.defaultFloat});
    }
}

void AnimatorGraph::AddStates(const AnimatorController& controller) {
    if (controller.states.empty()) {
        Fail("there are no states");
    }
    for (const AnimatorState& source : controller.states) {
        if (source.name.empty()) {
            Fail("a state has no name");
        }
        if (FindState(source.name) >= 0) {
            Fail("two states named \"" + source.name + "\"");
        }
        const std::string where = "state \"" + source.name + "\"";
        // NaN compares false with everything, so `< 0` alone would let it through; isfinite stops
        // it.
        if (!std::isfinite(source.speed) || source.speed < 0.0f) {
            Fail(where + ": speed " + std::to_string(source.speed) + " must be 0 or more");
        }
        State state;
        state.name = source.name;
        state.clip = source.clip;
        state.speed = source.speed;
        // An empty name means no speed parameter and leaves the index at -1. It must not reach
        // AnimatorParameterId, which throws on it.
        if (!source.speedParameter.empty()) {
            state.speedParameter = FindParameter(AnimatorParameterId(source.speedParameter));
            if (state.speedParameter < 0 ||
                _parameters[static_cast<std::size_t>(state.speedParameter)].type != AnimatorParameterType::Float) {
                Fail(where + ": speed parameter \"" + source.speedParameter + "\" is not a float parameter");
            }
        }
        if (state.clip) {
            // Rethrown through Fail so that the message also names the controller and the state
            // using the clip.
            try {
                state.clip->Validate();
            } catch (const std::invalid_argument& error) {
                Fail(where + ": " + error.what());
            }
            // Sorted in a copy, as the clip is shared and const. StatePlayback stops at the first
            // event later than its time, so an unsorted list would delay events behind it. The
            // stable sort keeps events of equal time in the clip's order.
            state.events = state.clip->events;
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        _states.push_back(std::move(state));
    }
    // Index 0 exists, since an empty state list was refused above.
    _initialState = controller.initialState.empty() ? 0 : RequireState(controller.initialState, "initial state");
}

// Works in two passes because the full path list must be known before any state's tracks are laid
// out against it: `tracks[i]` belongs to `_paths[i]` in every state. If one clip moves "Arm" and
// the next "Arm" and "Leg", the paths are Arm, Leg and the first state's tracks are Arm, null.
void AnimatorGraph::CollectPaths() {
    for (const State& state : _states) {
        if (!state.clip) {
            continue;
        }
        for (const AnimationTrack& track : state.clip->tracks) {
            auto it = std::find_if(_paths.begin(), _paths.end(),
                                   [&](const AnimatedPath& known) { return known.path == track.path; });
            if (it == _paths.end()) {
                _paths.push_back({track.path});
                // push_back may reallocate and invalidate `it`, so it is taken again.
                it = _paths.end() - 1;
            }
            // Flags add up over all clips: a path is marked for a property as soon as one track
            // drives it.
            it->position = it->position || track.DrivesPosition();
            it->rotation = it->rotation || track.DrivesRotation();
            it->scale = it->scale || track.DrivesScale();
        }
    }
    for (State& state : _states) {
        state.tracks.reserve(_paths.size());
        for (const AnimatedPath& path : _paths) {
            // A state without a clip still gets one null per path, which keeps the indices
            // aligned.
            state.tracks.push_back(state.clip ? state.clip->FindTrack(path.path) : nullptr);
        }
    }
}

// Keeps the asset's order, which decides the winner when several transitions match.
void AnimatorGraph::AddTransitions(const AnimatorController& controller) {
    for (std::size_t i = 0; i < controller.transitions.size(); ++i) {
        const AnimatorTransition& source = controller.transitions[i];
        const std::string where = "transition " + std::to_string(i) + " (" +
                                  (source.fromAnyState ? std::string("any state") : "\"" + source.from + "\"") +
                                  " -> \"" + source.to + "\")";
        Transition transition;
        // With fromAnyState the `from` name is not looked up, so it may be empty or unknown.
        transition.from = source.fromAnyState ? -1 : RequireState(source.from, where + ": from state");
        transition.to = RequireState(source.to, where + ": to state");
        if (!std::isfinite(source.duration) || source.duration < 0.0f) {
            Fail(where + ": duration " + std::to_string(source.duration) + " must be 0 or more");
        }
        if (!std::isfinite(source.exitTime)) {
            Fail(where + ": exit time is not a finite number");
        }
        // With neither, nothing would hold the transition back and it would match at once. An exit
        // time of 0 counts as having one.
        if (source.conditions.empty() && source.exitTime < 0.0f) {
            Fail(where + ": it needs a condition or an exit time");
        }
        transition.duration = source.duration;
        transition.exitTime = source.exitTime;
        for (const AnimatorCondition& condition : source.conditions) {
            // An empty name becomes -1 here, so it is reported below together with unknown and
            // non-bool parameters.
            const int parameter =
                condition.parameter.empty() ? -1 : FindParameter(AnimatorParameterId(condition.parameter));
            if (parameter < 0 || _parameters[static_cast<std::size_t>(parameter)].type != AnimatorParameterType::Bool) {
                Fail(where + ": condition parameter \"" + condition.parameter + "\" is not a bool parameter");
            }
            transition.conditions.push_back({parameter, condition.value});
        }
        _transitions.push_back(std::move(transition));
    }
}

int AnimatorGraph::RequireState(std::string_view name, const std::string& where) const {
    const int index = FindState(name);
    if (index < 0) {
        Fail(where + " \"" + std::string(name) + "\" is not a state");
    }
    return index;
}

// The hash rejects most mismatches cheaply; the name comparison in Matches settles collisions.
int AnimatorGraph::FindParameter(const AnimatorParameterId& id) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (id.Matches(_parameters[i].hash, _parameters[i].name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorGraph::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Engine
