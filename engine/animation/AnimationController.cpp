/*
 * Runs one object's animation state machine, poses its children and calls its event handlers. A
 * step binds, picks a transition, advances the fade, advances the clip while firing events, and
 * writes the pose last. The binding and pose lists share the index order of the graph's Paths(),
 * and _values that of its Parameters(), so a new graph needs the old rest poses restored first and
 * playback reset after. Handlers run mid-step and may call back into this class, so the step holds
 * its own graph reference and rechecks _generation and _bound.
 */
#include "engine/animation/AnimationController.h"

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

LocalPose PoseOf(const Transform& transform) {
    return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
}

// Touches only the channels flagged for this path, leaving the others to whatever else sets them.
void Write(Transform& transform, const AnimatorGraph::AnimatedPath& path, const LocalPose& pose) {
    if (path.position) {
        transform.SetLocalPosition(pose.position);
    }
    if (path.rotation) {
        transform.SetLocalRotation(pose.rotation);
    }
    if (path.scale) {
        transform.SetLocalScale(pose.scale);
    }
}

} // namespace

AnimationController::AnimationController(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// Bindings, receivers and the applied pose are left empty, since they refer to the other object's
// children and components; the first step of the copy finds its own.
AnimationController::AnimationController(const AnimationController& other)
    : Component(other), _controller(other._controller), _graph(other._graph) {
    ResetPlayback();
}

void AnimationController::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Built first, so that a faulty asset leaves this controller as it was.
    std::shared_ptr<const AnimatorGraph> graph =
        controller ? std::make_shared<const AnimatorGraph>(*controller) : nullptr;
    // Must run while _graph is still the old one: the bindings are indexed by that graph's paths.
    RestoreRestPose();
    _controller = std::move(controller);
    _graph = std::move(graph);
    _receiversStale = true;
    ResetPlayback();
}

void AnimationController::SetBool(const AnimatorParameterId& id, bool value) {
    _values[RequireParameter(id, AnimatorParameterType::Bool)].boolValue = value;
}

bool AnimationController::GetBool(const AnimatorParameterId& id) const {
    return _values[RequireParameter(id, AnimatorParameterType::Bool)].boolValue;
}

void AnimationController::SetFloat(const AnimatorParameterId& id, float value) {
    const std::size_t index = RequireParameter(id, AnimatorParameterType::Float);
    // This value can multiply a state's speed, so NaN or infinity would end up in the playback
    // time.
    if (!std::isfinite(value)) {
        throw std::invalid_argument(Describe() + ": parameter \"" + id.Name() + "\" set to a value that is not finite");
    }
    _values[index].floatValue = value;
}

float AnimationController::GetFloat(const AnimatorParameterId& id) const {
    return _values[RequireParameter(id, AnimatorParameterType::Float)].floatValue;
}

void AnimationController::CrossFade(std::string_view state, float duration) {
    const int index = Graph().FindState(state);
    if (index < 0) {
        throw std::invalid_argument(Describe() + ": no state \"" + std::string(state) + "\" to cross-fade to");
    }
    if (!std::isfinite(duration) || duration < 0.0f) {
        throw std::invalid_argument(Describe() + ": cross-fade to \"" + std::string(state) + "\" over " +
                                    std::to_string(duration) + " s; the duration must be 0 or more");
    }
    StartState(index, duration);
}

void AnimationController::Rebind() {
    // Called only for its exception when no controller is set.
    Graph();
    RestoreRestPose();
    _receiversStale = true;
    ResetPlayback();
}

const std::string& AnimationController::CurrentStateName() const {
    // The result is a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return _graph ? _graph->States()[static_cast<std::size_t>(_playback.StateIndex())].name : none;
}

float AnimationController::NormalizedTime() const {
    return _graph ? _playback.NormalizedTime(_graph->States()[static_cast<std::size_t>(_playback.StateIndex())]) : 0.0f;
}

float AnimationController::TransitionWeight() const {
    // StartState sets _fading only for a duration above 0, so this never divides by zero. At 0.1 s
    // into a 0.4 s fade the weight is 0.25.
    return _fading ? std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f) : 1.0f;
}

void AnimationController::OnEnabled() {
    _self = Handle<SceneObject>(Object());
    GetScene().System<AnimationSystem>().Register(*this);
}

void AnimationController::OnDisabled() {
    // The system may already be gone here, in which case there is nothing to unregister from.
    if (AnimationSystem* system = GetScene().FindSystem<AnimationSystem>()) {
        system->Unregister(*this);
    }
}

void AnimationController::Step(float deltaTime) {
    if (!_graph) {
        return;
    }
    // Event handlers may replace the asset; what this step reads stays alive until it ends.
    const std::shared_ptr<const AnimatorGraph> graph = _graph;
    EnsureBound();
    EvaluateTransitions();
    // A fade begun by a transition just above already gets this step's time: with 0.02 s steps, a
    // 0.1 s fade first shows at weight 0.2. Once the time is used up the flag drops and the pose
    // is written unblended.
    if (_fading) {
        _fadeElapsed += deltaTime;
        _fading = _fadeElapsed < _fadeDuration;
    }
    AdvanceCurrentState(deltaTime);
    // If a handler swapped the asset, its children are not bound yet, so posing waits for the next
    // step.
    if (_graph == graph) {
        ApplyPose();
    }
}

void AnimationController::EnsureBound() {
    if (!_bound) {
        BindChildren();
    }
    if (_receiversStale) {
        ScanReceivers();
    }
}

void AnimationController::BindChildren() {
    _self = Handle<SceneObject>(Object());
    const std::vector<AnimatorGraph::AnimatedPath>& paths = _graph->Paths();
    _bindings.clear();
    _appliedPose.clear();
    for (const AnimatorGraph::AnimatedPath& path : paths) {
        SceneObject* target = Object().FindByPath(path.path);
        // A missing child is reported but still gets an entry, with an empty handle, so that index
        // i means the same path in every list.
        if (target == nullptr) {
            WarnOnce(Describe() + ": no child \"" + path.path + "\" for the clips to move");
        }
        const LocalPose rest = target != nullptr ? PoseOf(target->GetTransform()) : LocalPose{};
        _bindings.push_back({Handle<SceneObject>(target), rest});
        _appliedPose.push_back(rest);
    }
    _bound = true;
}

void AnimationController::ScanReceivers() {
    _receivers.clear();
    for (AnimationEventReceiver* receiver : Object().GetComponents<AnimationEventReceiver>()) {
        Receiver entry;
        // The watch lets FireEvent skip a component that has died since the scan instead of
        // calling into it.
        entry.owner = dynamic_cast<Component&>(*receiver).Watch();
        receiver->BindAnimationEvents(entry.table);
        _receivers.push_back(std::move(entry));
    }
    _receiversStale = false;
}

void AnimationController::EvaluateTransitions() {
    const int current = _playback.StateIndex();
    for (const AnimatorGraph::Transition& transition : _graph->Transitions()) {
        // The first match in graph order wins, and a negative `from` matches whatever state is
        // playing. A match that leads to the current state also ends the search: it does not
        // restart the state, but it does keep later transitions from being taken.
        if ((transition.from < 0 || transition.from == current) && TransitionMatches(transition)) {
            if (transition.to != current) {
                StartState(transition.to, transition.duration);
            }
            return;
        }
    }
}

bool AnimationController::TransitionMatches(const AnimatorGraph::Transition& transition) const {
    for (const AnimatorGraph::Condition& condition : transition.conditions) {
        if (_values[static_cast<std::size_t>(condition.parameter)].boolValue != condition.value) {
            return false;
        }
    }
    // A negative exit time means there is none. Otherwise it counts clip cycles, so 1.5 holds the
    // transition back until halfway through the second one. Without conditions, the exit time
    // alone decides.
    return transition.exitTime < 0.0f || NormalizedTime() >= transition.exitTime;
}

void AnimationController::AdvanceCurrentState(float deltaTime) {
    const AnimatorGraph::State& state = _graph->States()[static_cast<std::size_t>(_playback.StateIndex())];
    float speed = state.speed;
    if (state.speedParameter >= 0) {
        speed *= _values[static_cast<std::size_t>(state.speedParameter)].floatValue;
    }
    // Clips never run backwards: a negative multiplier holds the state still.
    speed = std::max(speed, 0.0f);
    // Remembered before any handler runs. A CrossFade or Rebind inside a handler raises
    // _generation, so FireEvent returns false. `state` stays valid meanwhile through the graph
    // reference held by Step.
    const unsigned generation = _generation;
    _playback.Advance(state, deltaTime * speed, [this, &state, generation](const AnimationEvent& event) {
        return FireEvent(state, event, generation);
    });
}

bool AnimationController::FireEvent(const AnimatorGraph::State& state, const AnimationEvent& event,
                                    unsigned generation) {
    bool reached = false;
    // Handlers never change _receivers: a rescan waits for the next step.
    for (const Receiver& receiver : _receivers) {
        if (!receiver.owner.Expired()) {
            // Invoke comes first in the expression; the other way round, || would skip the
            // remaining receivers once one had answered.
            reached = receiver.table.Invoke(event.method) || reached;
        }
    }
    if (!reached) {
        WarnOnce(Describe() + ": animation event \"" + event.method + "\" of clip \"" + state.clip->name +
                 "\" reached no component (none binds it in BindAnimationEvents)");
    }
    return generation == _generation && IsActiveAndEnabled();
}

void AnimationController::ApplyPose() {
    // Rebind called from an event handler has cleared the bindings and put the children at rest;
    // they stay there until the next step binds again.
    if (!_bound) {
        return;
    }
    const AnimatorGraph::State& state = _graph->States()[static_cast<std::size_t>(_playback.StateIndex())];
    const std::vector<AnimatorGraph::AnimatedPath>& paths = _graph->Paths();
    const float weight = TransitionWeight();
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        SceneObject* target = _bindings[i].object.Get();
        if (target == nullptr) {
            continue;
        }
        LocalPose pose = StatePose(state, i);
        if (_fading) {
            // _fadeFrom is empty when the fade began before any pose was applied, such as a
            // CrossFade before the first step; the blend then starts from the rest pose.
            const LocalPose& from = i < _fadeFrom.size() ? _fadeFrom[i] : _bindings[i].rest;
            pose = LocalPose::Blend(from, pose, weight);
        }
        Write(target->GetTransform(), paths[i], pose);
        // Stores the blended result, as shown, because the next fade starts from it.
        _appliedPose[i] = pose;
    }
}

LocalPose AnimationController::StatePose(const AnimatorGraph::State& state, std::size_t path) const {
    // Starts from rest, so a path that this state's clip does not move returns to its rest pose
    // instead of keeping what the previous state left.
    LocalPose pose = _bindings[path].rest;
    if (const AnimationTrack* track = state.tracks[path]) {
        track->Sample(_playback.ClipTime(state), pose);
    }
    return pose;
}

void AnimationController::RestoreRestPose() {
    // Needs the graph the bindings were made from, for its channel flags. Children destroyed since
    // then are skipped.
    if (_bound && _graph) {
        const std::vector<AnimatorGraph::AnimatedPath>& paths = _graph->Paths();
        for (std::size_t i = 0; i < _bindings.size(); ++i) {
            if (SceneObject* target = _bindings[i].object.Get()) {
                Write(target->GetTransform(), paths[i], _bindings[i].rest);
            }
        }
    }
    _bindings.clear();
    _appliedPose.clear();
    _fadeFrom.clear();
    _bound = false;
}

// Rebuilds _values with one entry per graph parameter in the same order, which is what makes the
// index from RequireParameter valid. The initial state starts without a fade.
void AnimationController::ResetPlayback() {
    _values.clear();
    _fading = false;
    _fadeElapsed = 0.0f;
    _fadeDuration = 0.0f;
    if (!_graph) {
        _playback = StatePlayback();
        return;
    }
    for (const AnimatorGraph::Parameter& parameter : _graph->Parameters()) {
        _values.push_back({parameter.defaultBool, parameter.defaultFloat});
    }
    StartState(_graph->InitialState(), 0.0f);
}

// Interrupting a fade is smooth because _appliedPose holds the last blend shown: cut off at weight
// 0.5, the new fade starts from that halfway pose. With duration 0 the new state shows unblended
// at the next pose write.
void AnimationController::StartState(int state, float duration) {
    ++_generation;
    _playback.Start(state);
    _fading = duration > 0.0f;
    _fadeDuration = duration;
    _fadeElapsed = 0.0f;
    if (_fading) {
        _fadeFrom = _appliedPose;
    }
}

const AnimatorGraph& AnimationController::Graph() const {
    if (!_graph) {
        throw std::invalid_argument(Describe() + ": no animator controller is set");
    }
    return *_graph;
}

// Throws for a missing controller, an unknown name or the wrong type, so callers can index _values
// with the result unchecked.
std::size_t AnimationController::RequireParameter(const AnimatorParameterId& id, AnimatorParameterType type) const {
    const int index = Graph().FindParameter(id);
    if (index < 0) {
        throw std::invalid_argument(Describe() + ": no parameter \"" + id.Name() + "\"");
    }
    const AnimatorGraph::Parameter& parameter = _graph->Parameters()[static_cast<std::size_t>(index)];
    if (parameter.type != type) {
        const char* actual = parameter.type == AnimatorParameterType::Bool ? "a bool" : "a float";
        const char* wanted = type == AnimatorParameterType::Bool ? "a bool" : "a float";
        throw std::invalid_argument(Describe() + ": parameter \"" + id.Name() + "\" is " + actual + ", not " + wanted);
    }
    return static_cast<std::size_t>(index);
}

void AnimationController::WarnOnce(std::string message) {
    // The full text is the key, so the same event failing in another clip is still reported.
    // insert returns the stored string, needed because the argument has been moved from.
    const auto [kept, isNew] = _warnings.insert(std::move(message));
    if (isNew) {
        App().GetLog().Warning(*kept);
    }
}

std::string AnimationController::Describe() const {
    std::string text = "animation controller";
    // _self is empty until the controller is first enabled or bound, so earlier messages, such as
    // those from the constructor, carry no object path.
    if (const SceneObject* owner = _self.Get()) {
        text += " on \"" + owner->Path() + "\"";
    }
    if (_graph) {
        text += " (controller \"" + _graph->Name() + "\")";
    }
    return text;
}

} // namespace Engine
