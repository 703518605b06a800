/*
 * Shows a hand that moves to a target and pulses there, and completes the step when the zombie
 * selector raises its tutorial event. Construct subscribes to that event, Initialize stores the
 * callback and shows the step, and PerformComplete reports back and destroys the object.
 */
#include "game/spawning/MonoTutorialSelectPart.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/ui/UiTweens.h"

#include <stdexcept>
#include <string>
#include <utility>

void MonoTutorialSelectPart::VisitFields(Engine::FieldVisitor& fields) {
    fields.Required("end", end);
    fields.Required("hand", hand);
}

void MonoTutorialSelectPart::Validate() const {
    if (!end || !hand) {
        throw std::invalid_argument("MonoTutorialSelectPart on \"" + Object().Name() +
                                    "\": " + (!end ? "end" : "hand") + ": no rectangle is set");
    }
}

void MonoTutorialSelectPart::Construct(ZombieSelector& zombieSelector) {
    // Leaves the previous selector first, so a repeated call neither completes the step twice nor
    // keeps listening to the old one.
    if (_zombieSelector != nullptr) {
        _zombieSelector->OnChangeUnitTutorial().Remove(this, &MonoTutorialSelectPart::PerformComplete);
    }
    _zombieSelector = &zombieSelector;
    _zombieSelector->OnChangeUnitTutorial().Add(this, &MonoTutorialSelectPart::PerformComplete);
}

void MonoTutorialSelectPart::Initialize(std::function<void()> callback) {
    _onComplete.Clear();
    _onComplete.Add(std::move(callback));
    Object().SetActive(true);
}

void MonoTutorialSelectPart::PerformComplete() {
    // The subscription exists from Construct on, so a selection made before the step is shown
    // arrives here and must not complete it.
    if (!IsActiveAndEnabled()) {
        return;
    }
    _onComplete.Raise();
    GetScene().Destroy(Object());
}

void MonoTutorialSelectPart::OnFirstFrame() {
    Validate();
    Engine::TweenManager& tweens = GetScene().Tweens();
    Engine::Transform& handTransform = hand->GetTransform();
    // Sets a known size, so the pulse starts from scale 1 whatever the scene holds.
    handTransform.SetLocalScale({1.0f, 1.0f, 1.0f});
    const Engine::TweenHandle move = Engine::Tweens::AnchorMove(tweens, *hand, end->anchoredPosition, MoveDuration);
    const Engine::TweenHandle pulse =
        Engine::Tweens::Scale(tweens, handTransform, {PulseScale, PulseScale, PulseScale}, PulseDuration)
            .SetLoops(PulseLoops, Engine::LoopType::Yoyo);
    _sequence = tweens.CreateSequence();
    // Appending in this order makes the pulse wait until the hand has arrived.
    _sequence.Append(move).Append(pulse).SetOwner(this);
}

void MonoTutorialSelectPart::OnDestroyed() {
    _sequence.Kill();
    if (_zombieSelector != nullptr) {
        _zombieSelector->OnChangeUnitTutorial().Remove(this, &MonoTutorialSelectPart::PerformComplete);
    }
}
