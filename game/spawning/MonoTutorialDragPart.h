#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/tween/ValueTweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/IFightService.h"
#include "game/spawning/MonoTutorialPart.h"

#include <functional>

// A drag step: the hand slides from `start` to `end` and back while the step is shown; the step
// completes once `requiredCount` zombies were created while it was shown, then removes itself.
class MonoTutorialDragPart : public MonoTutorialPart {
    ENGINE_COMPONENT(MonoTutorialDragPart)
public:
    float speed = 1.0f; // seconds of one pass from start to end
    int requiredCount = 1;
    Engine::Handle<Engine::RectTransform> hand;
    Engine::Handle<Engine::RectTransform> start;
    Engine::Handle<Engine::RectTransform> end;

    void VisitFields(Engine::FieldVisitor& fields) override;
    // Throws std::invalid_argument naming the object and the field for a missing rectangle, a
    // negative or non-finite speed or a required count below 1.
    void Validate() const;

    // Starts counting at once, whether the step is shown or not; only zombies created while it
    // is shown count.
    void Construct(Core::Scripts::Fight::IFightService& fightService);
    void Initialize(std::function<void()> callback) override;
    void IncreaseZombieCount();

    int CreatedZombieCount() const { return _createdZombieCount; }

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void Unsubscribe();

    Engine::Event _onComplete;
    int _createdZombieCount = 0;
    Engine::ValueTweenHandle<Engine::Vector2> _tween;
    Core::Scripts::Fight::IFightService* _fightService = nullptr; // a container service, outlives this
    bool _subscribed = false;
};
