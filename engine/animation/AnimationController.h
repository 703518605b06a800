#pragma once

#include "engine/animation/AnimationEventTable.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/AnimatorParameterId.h"
#include "engine/animation/LocalPose.h"
#include "engine/animation/StatePlayback.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationSystem;

// Plays an AnimatorController on its scene object: parameters, the current state, cross-fades,
// the poses of the child transforms the clips move, and animation events, which call methods
// that components of this same object (AnimationEventReceiver) bound by name. Advanced by the
// scene's AnimationSystem in the animation step, by scaled time: nothing moves while the game
// is frozen. Errors (an unknown parameter or state, a parameter of the other type, no
// controller) throw std::invalid_argument naming the object, the controller and the name.
class AnimationController : public Component {
    ENGINE_COMPONENT(AnimationController)
public:
    AnimationController() = default;
    explicit AnimationController(std::shared_ptr<const AnimatorController> controller);
    // A copy shares the asset and starts afresh: initial state, default parameters, no bindings.
    AnimationController(const AnimationController& other);

    // The key of a parameter name, looked up once (a class-wide constant of the game's classes).
    static AnimatorParameterId ParameterId(std::string_view name) { return AnimatorParameterId(name); }

    // Checks the asset (throws naming what is wrong) and starts its initial state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // A file names the asset ("controller"); the loader then starts it with SetController, once
    // the asset's own fields are filled (see RegisterAnimationDataTypes).
    void VisitFields(FieldVisitor& fields) override { fields.Field("controller", _controller); }

    void SetBool(const AnimatorParameterId& id, bool value);
    bool GetBool(const AnimatorParameterId& id) const;
    void SetFloat(const AnimatorParameterId& id, float value);
    float GetFloat(const AnimatorParameterId& id) const;

    // Starts `state` from the beginning of its clip, even when it is the current state, blending
    // from the pose shown now over `duration` seconds of game time (0: at once).
    void CrossFade(std::string_view state, float duration);
    // Back to the initial state at time 0 with default parameters and the children at their rest
    // poses; the children and the event receivers are looked up again at the next step.
    void Rebind();

    // The state playing, or being faded to during a cross-fade.
    const std::string& CurrentStateName() const;
    // Cycles of the current state's clip played, with the fraction of the current one.
    float NormalizedTime() const;
    bool IsInTransition() const { return _fading; }
    // How far a cross-fade has got, 0 to 1; 1 when none runs.
    float TransitionWeight() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AnimationSystem;

    // One transform some clip moves: where it is found and the pose it rests in.
    struct Binding {
        Handle<SceneObject> object;
        LocalPose rest;
    };
    struct Receiver {
        LifeWatch owner;
        AnimationEventTable table;
    };
    struct ParameterValue {
        bool boolValue = false;
        float floatValue = 0.0f;
    };

    void Step(float deltaTime);
    void EnsureBound();
    void BindChildren();
    void ScanReceivers();
    void EvaluateTransitions();
    bool TransitionMatches(const AnimatorGraph::Transition& transition) const;
    void AdvanceCurrentState(float deltaTime);
    // Calls the handlers bound to the event; false when a handler restarted the state or stopped
    // this controller, so that the rest of the step's events are dropped.
    bool FireEvent(const AnimatorGraph::State& state, const AnimationEvent& event, unsigned generation);
    void ApplyPose();
    void RestoreRestPose();
    LocalPose StatePose(const AnimatorGraph::State& state, std::size_t path) const;

    void ResetPlayback();
    void StartState(int state, float duration);
    const AnimatorGraph& Graph() const;
    std::size_t RequireParameter(const AnimatorParameterId& id, AnimatorParameterType type) const;
    void WarnOnce(std::string message);
    std::string Describe() const;

    std::shared_ptr<const AnimatorController> _controller;
    std::shared_ptr<const AnimatorGraph> _graph;

    std::vector<ParameterValue> _values;
    StatePlayback _playback;
    unsigned _generation = 0; // bumped whenever a state starts, so an event handler's restart is seen
    bool _fading = false;
    float _fadeDuration = 0.0f;
    float _fadeElapsed = 0.0f;
    std::vector<LocalPose> _fadeFrom; // the pose shown when the cross-fade began, per animated path

    bool _bound = false;
    bool _receiversStale = true;
    std::vector<Binding> _bindings;      // per animated path of the graph
    std::vector<LocalPose> _appliedPose; // what the last step wrote, per animated path
    std::vector<Receiver> _receivers;
    std::set<std::string, std::less<>> _warnings; // each reported once per controller
    Handle<SceneObject> _self;                    // set once running, to name the object in messages

    std::size_t _systemSlot = 0;
};

} // namespace Engine
