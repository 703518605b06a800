#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/combat/MonoEntity.h"
#include "game/effects/ISoundService.h"

#include <memory>

// The bridge from a creature's attack animation to the game: at the moment of the blow (the
// animation event "PerformAttackTrigger") it plays the creature's attack sound and tells the
// creature to deliver the blow. It sits beside the animation controller, on the model.
class MonoAnimatorHelper : public Engine::Component, public Engine::AnimationEventReceiver {
    ENGINE_COMPONENT(MonoAnimatorHelper)
public:
    static constexpr const char* AttackEvent = "PerformAttackTrigger";

    // Designer-set.
    std::shared_ptr<const Engine::AudioClip> audioClip;
    Engine::Handle<Core::Scripts::Entities::MonoEntity> selfEntity;

    void VisitFields(Engine::FieldVisitor& fields) override;
    void Construct(ISoundService& soundService) { _soundService = &soundService; }

    // The sound is requested even when the blow turns out to be void.
    void PerformAttackTrigger();

    void BindAnimationEvents(Engine::AnimationEventTable& table) override;

private:
    ISoundService* _soundService = nullptr;
};
