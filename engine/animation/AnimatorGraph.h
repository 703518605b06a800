#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameterId.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// An AnimatorController checked once and turned into indices, so that a step never looks a
// name up. Immutable: every copy of a creature shares one.
class AnimatorGraph {
public:
    struct Parameter {
        std::string name;
        std::uint32_t hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool defaultBool = false;
        float defaultFloat = 0.0f;
    };
    // A transform that some clip of the controller moves, and which of its properties.
    struct AnimatedPath {
        std::string path;
        bool position = false;
        bool rotation = false;
        bool scale = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
        int speedParameter = -1;                   // index of a float parameter, -1: none
        std::vector<AnimationEvent> events;        // the clip's events in time order
        std::vector<const AnimationTrack*> tracks; // one per animated path, null where the clip has none
    };
    struct Condition {
        int parameter = 0; // index of a bool parameter
        bool value = true;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        float duration = 0.0f;
        float exitTime = -1.0f;
    };

    // Throws std::invalid_argument naming the controller and the faulty parameter, state,
    // clip or transition.
    explicit AnimatorGraph(const AnimatorController& controller);

    const std::string& Name() const { return _name; }
    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    const std::vector<Transition>& Transitions() const { return _transitions; }
    const std::vector<AnimatedPath>& Paths() const { return _paths; }
    int InitialState() const { return _initialState; }

    // -1 when there is none.
    int FindParameter(const AnimatorParameterId& id) const;
    int FindState(std::string_view name) const;

private:
    void AddParameters(const AnimatorController& controller);
    void AddStates(const AnimatorController& controller);
    void CollectPaths();
    void AddTransitions(const AnimatorController& controller);
    int RequireState(std::string_view name, const std::string& where) const;
    [[noreturn]] void Fail(const std::string& what) const;

    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::vector<AnimatedPath> _paths;
    int _initialState = 0;
};

} // namespace Engine
