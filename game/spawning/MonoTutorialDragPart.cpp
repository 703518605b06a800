/*
 * Counts zombies created while the step is active and, at the required number, reports completion
 * and destroys its own object. Construct subscribes the counter, Initialize stores the callback
 * and shows the step, and OnFirstFrame starts the looping hand movement. Both completion and
 * destruction end the subscription.
 */
#include "game/spawning/MonoTutorialDragPart.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTweens.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

void MonoTutorialDragPart::VisitFields(Engine::FieldVisitor& fields) {
    fields.Required("speed", speed);
    fields.Required("requiredCount", requiredCount);
    fields.Required("hand", hand);
    fields.Required("start", start);
    fields.Required("end", end);
}

void MonoTutorialDragPart::Validate() const {
    const std::string where = "MonoTutorialDragPart on \"" + Object().Name() + "\": ";
    if (!hand || !start || !end) {
        const char* field = !hand ? "hand" : (!start ? "start" : "end");
        throw std::invalid_argument(where + field + ": no rectangle is set");
    }
    if (!std::isfinite(speed) || speed < 0.0f) {
        throw std::invalid_argument(where + "speed: must be a finite number of seconds >= 0, got " +
                                    std::to_string(speed));
    }
    if (requiredCount < 1) {
        throw std::invalid_argument(where + "requiredCount: must be 1 or more, got " + std::to_string(requiredCount));
    }
}

// Unsubscribing first keeps a second call from counting each zombie twice or leaving a listener on
// the former service.
void MonoTutorialDragPart::Construct(Core::Scripts::Fight::IFightService& fightService) {
    Unsubscribe();
    _fightService = &fightService;
    _fightService->OnZombieCreated().Add(this, &MonoTutorialDragPart::IncreaseZombieCount);
    _subscribed = true;
}

void MonoTutorialDragPart::Initialize(std::function<void()> callback) {
    // Clearing first means only the latest callback is told of the completion.
    _onComplete.Clear();
    _onComplete.Add(std::move(callback));
    Object().SetActive(true);
}

void MonoTutorialDragPart::IncreaseZombieCount() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    ++_createdZombieCount;
    // With a required count of 3, the first two zombies stop here and the third goes on to
    // complete the step.
    if (_createdZombieCount < requiredCount) {
        return;
    }
    // Unsubscribed before the callback runs, so a zombie created from then on cannot complete the
    // step again. The object is destroyed last, after its event has been raised.
    Unsubscribe();
    _onComplete.Raise();
    GetScene().Destroy(Object());
}

void MonoTutorialDragPart::OnFirstFrame() {
    Validate();
    hand->anchoredPosition = start->anchoredPosition;
    _tween = Engine::Tweens::AnchorMove(GetScene().Tweens(), *hand, end->anchoredPosition, speed);
    // -1 loops without end, and Yoyo runs each second pass backwards, so the hand glides back
    // instead of jumping to the start.
    _tween.SetLoops(-1, Engine::LoopType::Yoyo).SetOwner(this);
}

void MonoTutorialDragPart::OnDestroyed() {
    _tween.Kill();
    Unsubscribe();
}

void MonoTutorialDragPart::Unsubscribe() {
    if (_subscribed && _fightService != nullptr) {
        _fightService->OnZombieCreated().Remove(this, &MonoTutorialDragPart::IncreaseZombieCount);
    }
    _subscribed = false;
}
