/*
 * Sets a zombie walking towards a target and keeps it supplied with one. Initialize finds the
 * finish, chooses a first target and sends the agent there; afterwards each soldier's death calls
 * RequestNewTarget, which changes nothing while the current target lives. Construct must have
 * supplied the sound service before Initialize runs, since the spawn sound is played there.
 */
#include "game/combat/MonoZombie.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "game/combat/IFightService.h"
#include "game/combat/MonoEffectController.h"
#include "game/combat/MonoFinish.h"

#include <stdexcept>
#include <string>

void MonoZombie::Initialize(std::function<void(ECreatureType)> callback, int level) {
    MonoEntity::Initialize(std::move(callback), level);
    // Looked up before RequestNewTarget, which dereferences it when no soldier is left.
    _finish = GetScene().FindComponent<MonoFinish>();
    if (!_finish) {
        throw std::logic_error(std::string(TypeName()) + " on \"" + Object().Path() +
                               "\": the scene holds no MonoFinish to walk to");
    }
    FindModelParts();
    EffectController->PerformAppear();
    Animator->SetFloat(RunMultiplier, RandomRange(0.8f, 1.2f));
    // Must precede SetDestination, whose argument dereferences Target.
    RequestNewTarget();
    Agent().SetDestination(Target->transform().Position());
    StartSkipFrame();
    Sound().PlaySpawnEffect();
    // Subscribed once per instance, not per life; the IsDead check in RequestNewTarget ignores
    // events that arrive while the zombie is dead.
    if (FirstSubscription()) {
        Fight().OnSoldierDead().Add(this, &MonoZombie::RequestNewTarget);
    }
}

void MonoZombie::PerformDieInvoke() {
    OnComplete(ECreatureType::Zombies);
    Fight().DeathCommit(ECreatureType::Zombies, *this);
}

void MonoZombie::ResetIdle() { Animator->CrossFade("Attack", AttackFade); }

void MonoZombie::RequestNewTarget() {
    if (IsDead()) {
        return;
    }
    if (const ITarget* target = Target.Get(); target != nullptr && !target->IsDead()) {
        return;
    }
    StopAllRoutines();
    ITarget* choice = Fight().GetEnemy(ECreatureType::Soldiers, GetTransform().Position());
    if (choice == nullptr) {
        MonoFinish& finish = *_finish;
        // Switched on only when there is no soldier to choose. A finish without a BoxCollider
        // still becomes the target.
        if (auto* trigger = finish.Object().GetComponent<Engine::BoxCollider>()) {
            trigger->SetEnabled(true);
        }
        choice = &finish;
    }
    PerformReagre(*choice);
}

ISoundService& MonoZombie::Sound() const {
    if (_soundService == nullptr) {
        throw std::logic_error(std::string(TypeName()) + " on \"" + Object().Path() +
                               "\": used before Construct gave it the sound service");
    }
    return *_soundService;
}
