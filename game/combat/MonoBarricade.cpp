/*
 * Takes hits for the barricade and turns physics contacts into calls on the creatures that touch
 * it. Attack lowers health, shakes the visual part and, on the fatal hit, reports the death to the
 * fight service and switches the object off. The contact handlers offer the barricade to zombies
 * as a target and switch the cover of soldiers on and off.
 */
#include "game/combat/MonoBarricade.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransformTweens.h"
#include "game/combat/IFightService.h"
#include "game/combat/MonoSoldier.h"
#include "game/combat/MonoZombie.h"

#include <stdexcept>
#include <string>

void MonoBarricade::VisitFields(Engine::FieldVisitor& fields) {
    fields.Required("health", health);
    fields.Required("child", child);
}

void MonoBarricade::Initialize(std::function<void(ECreatureType)> deadCallback, int level) {
    (void)deadCallback, (void)level;
}

void MonoBarricade::PerformDieInvoke() {
    if (_fightService == nullptr) {
        throw std::logic_error("MonoBarricade on \"" + Object().Path() +
                               "\": used before Construct gave it the fight service");
    }
    _fightService->DeathCommit(ECreatureType::Barricade, *this);
}

void MonoBarricade::Attack(int damage) {
    if (_isDead) {
        return;
    }
    health -= static_cast<float>(damage);
    Shake();
    // With health 10 and hits of 5, the second hit leaves 0 and it stands; the third leaves -5 and
    // it falls.
    if (health < 0.0f) {
        // Set before the death is reported, so a hit arriving during DeathCommit returns at once.
        _isDead = true;
        PerformDieInvoke();
        Object().SetActive(false);
    }
}

void MonoBarricade::OnContactBegin(Engine::Collider& other) {
    if (MonoZombie* zombie = OnOtherBody<MonoZombie>(other)) {
        zombie->PerformReagre(*this);
    }
}

void MonoBarricade::OnContactStay(Engine::Collider& other) {
    // Tested during the contact, not just at its start, because a soldier may move past the depth
    // limit while already touching.
    if (MonoSoldier* soldier = OnOtherBody<MonoSoldier>(other); soldier != nullptr && Shelters(*soldier)) {
        soldier->EnterBarricade();
    }
}

void MonoBarricade::OnContactEnd(Engine::Collider& other) {
    if (MonoSoldier* soldier = OnOtherBody<MonoSoldier>(other)) {
        soldier->ResetBarricade();
    }
}

void MonoBarricade::TakeLocalScale() {
    // Recorded once only: a reading taken in mid-shake would make the squashed scale the resting
    // one.
    if (_localScaleTaken || !child) {
        return;
    }
    _localScale = child->GetTransform().LocalScale();
    _localScaleTaken = true;
}

// Every shake ends at the recorded scale, also when hits come faster than a shake lasts.
void MonoBarricade::Shake() {
    if (!child) {
        throw std::invalid_argument("MonoBarricade on \"" + Object().Path() + "\": child is not set");
    }
    TakeLocalScale();
    Engine::Transform& part = child->GetTransform();
    // The callback holds a handle, not the Transform reference, because the child may be gone when
    // the tween completes.
    Engine::Handle<Engine::SceneObject> shaken = child;
    const Engine::Vector3 rest = _localScale;
    Engine::Tweens::PunchScale(GetScene().Tweens(), part, {0.0f, -1.0f, 0.0f}, ShakeDuration, 10, 1.0f)
        .OnComplete([shaken, rest] {
            if (Engine::SceneObject* object = shaken.Get()) {
                object->GetTransform().SetLocalScale(rest);
            }
        });
}

template <class T>
T* MonoBarricade::OnOtherBody(Engine::Collider& other) {
    const Engine::PhysicsBody* body = other.AttachedBody();
    return (body != nullptr ? body->Object() : other.Object()).template GetComponent<T>();
}

bool MonoBarricade::Shelters(const MonoSoldier& soldier) const {
    return soldier.transform().Position().z - GetTransform().Position().z > ShelterDepth;
}
