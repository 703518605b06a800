/*
 * Turns the animation's attack event into a sound followed by a blow: BindAnimationEvents ties
 * AttackEvent to PerformAttackTrigger, which plays the clip and then has selfEntity strike.
 */
#include "game/combat/MonoAnimatorHelper.h"

#include "engine/scene/SceneObject.h"

#include <stdexcept>
#include <string>

void MonoAnimatorHelper::VisitFields(Engine::FieldVisitor& fields) {
    fields.Field("audioClip", audioClip);
    fields.Required("selfEntity", selfEntity);
}

void MonoAnimatorHelper::PerformAttackTrigger() {
    // The service and selfEntity are both checked before the sound plays, so a half-configured
    // object throws with nothing started.
    if (_soundService == nullptr) {
        throw std::logic_error("MonoAnimatorHelper on \"" + Object().Path() +
                               "\": used before Construct gave it the sound service");
    }
    if (!selfEntity) {
        throw std::invalid_argument("MonoAnimatorHelper on \"" + Object().Path() + "\": selfEntity is not set");
    }
    _soundService->PlayAttackEffect(audioClip);
    selfEntity->PerformAttackToTarget();
}

void MonoAnimatorHelper::BindAnimationEvents(Engine::AnimationEventTable& table) {
    table.Bind(AttackEvent, *this, &MonoAnimatorHelper::PerformAttackTrigger);
}
