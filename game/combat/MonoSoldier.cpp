/*
 * Drives a defender through targeting, sheltering and death. A zombie's creation or death leads to
 * RequestNewTarget, which keeps a living target and otherwise takes the nearest zombie or goes
 * idle. Barricade contact starts a timed routine that sets _inBarricade and changes the agent's
 * speed and stopping distance; ResetBarricade or the next ResetIdle restores both through
 * ResetStats.
 */
#include "game/combat/MonoSoldier.h"

#include "engine/routine/WaitForSeconds.h"
#include "game/combat/IFightService.h"
#include "game/combat/MonoEffectController.h"

#include <cmath>
#include <limits>

void MonoSoldier::Initialize(std::function<void(ECreatureType)> deadCallback, int level) {
    MonoEntity::Initialize(std::move(deadCallback), level);
    FindModelParts();
    EffectController->PerformAppear();
    Animator->SetFloat(RunMultiplier, RandomRange(0.9f, 1.1f));
    _cost = CoinValue(Stats().Cost, level);
    // A pooled soldier comes through here at every life; adding the handlers again would repeat
    // RequestNewTarget for each event.
    if (FirstSubscription()) {
        Fight().OnZombieCreated().Add(this, &MonoSoldier::RequestNewTarget);
        Fight().OnZombieDead().Add(this, &MonoSoldier::RequestNewTarget);
    }
}

void MonoSoldier::PerformDieInvoke() {
    OnComplete(ECreatureType::Soldiers);
    Fight().DeathCommit(ECreatureType::Soldiers, *this);
}

void MonoSoldier::EnterBarricade() {
    if (!_inBarricade) {
        StartRoutine("BarricadeTime", BarricadeTime());
    }
}

void MonoSoldier::ResetBarricade() {
    _inBarricade = false;
    ResetStats();
    // Ends a wait that is still running, so a contact shorter than TargetPushTime does not shelter
    // the soldier.
    StopRoutine(std::string_view("BarricadeTime"));
}

int MonoSoldier::CoinValue(int cost, int level) {
    // Cost 10 at level 3 gives 1.5 * 1.5 * 10 = 22.5, returned as 22; at level 1 the factor is 1.
    const float value = std::pow(MultiplierCost, static_cast<float>(level - 1)) * static_cast<float>(cost);
    // Out of the int range the truncation is undefined: hold it at the ends instead.
    if (!(value < 2147483648.0f)) {
        // The negated test also sends NaN here, which a plain "greater or equal" would let through
        // to the cast.
        return std::numeric_limits<int>::max();
    }
    if (value < -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

void MonoSoldier::RequestNewTarget() {
    if (IsDead()) {
        return;
    }
    if (const ITarget* target = Target.Get(); target != nullptr && !target->IsDead()) {
        return;
    }
    StopAllRoutines();
    if (ITarget* zombie = Fight().GetEnemy(ECreatureType::Zombies, GetTransform().Position())) {
        PerformReagre(*zombie);
        return;
    }
    Animator->CrossFade("Idle", IdleFade);
    Animator->SetBool(Run, false);
    Agent().ResetPath();
    Target.Reset();
}

void MonoSoldier::ResetIdle() {
    Animator->CrossFade("Attack", AttackFade);
    // Without this guard every ordinary attack cycle would zero the body's velocity and reset the
    // agent.
    if (_inBarricade) {
        _inBarricade = false;
        ResetStats();
    }
}

void MonoSoldier::ResetStats() {
    if (physicsBody) {
        physicsBody->linearVelocity = Engine::Vector3::Zero();
        physicsBody->angularVelocity = Engine::Vector3::Zero();
    }
    Agent().speed = Stats().BaseSpeed;
    Agent().stoppingDistance = Stats().BaseRange;
}

Engine::Routine MonoSoldier::BarricadeTime() {
    co_await Engine::WaitForSeconds(TargetPushTime);
    _inBarricade = true;
    Animator->CrossFade("Idle", IdleFade);
    Animator->SetBool(Run, false);
    Agent().speed = 0.0f;
    // With a BaseRange of 2 the agent now stops at 4, until ResetStats puts back both range and
    // speed.
    Agent().stoppingDistance = 2.0f * Stats().BaseRange;
}
