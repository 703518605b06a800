#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/RectTransform.h"
#include "game/spawning/MonoTutorialPart.h"
#include "game/spawning/ZombieSelector.h"

#include <functional>

// A select step: the hand moves over the range button and pulses there; the step completes when
// the range button is pressed while it is shown, then removes itself.
class MonoTutorialSelectPart : public MonoTutorialPart {
    ENGINE_COMPONENT(MonoTutorialSelectPart)
public:
    static constexpr float MoveDuration = 0.7f;
    static constexpr float PulseDuration = 0.5f;
    static constexpr float PulseScale = 1.2f;
    // The largest 32-bit count, so the pulse runs for the whole step.
    static constexpr int PulseLoops = 2147483647;

    Engine::Handle<Engine::RectTransform> end;
    Engine::Handle<Engine::RectTransform> hand;

    void VisitFields(Engine::FieldVisitor& fields) override;
    // Throws std::invalid_argument naming the object and the field for a missing rectangle.
    void Validate() const;

    void Construct(ZombieSelector& zombieSelector);
    void Initialize(std::function<void()> callback) override;
    void PerformComplete();

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    Engine::Event _onComplete;
    Engine::SequenceHandle _sequence;
    ZombieSelector* _zombieSelector = nullptr; // a container service, outlives this
};
