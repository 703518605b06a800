/*
 * Acts as a target that cannot be destroyed and kills zombies on entry once the fight service
 * finds no soldier. Construct stores that service and ties Disarm to level changes, so each new
 * level starts with the trigger off. OnTriggerEnter asks SoldierAlive at the moment of entry, so a
 * zombie let through earlier is not judged again by this handler while it stays inside.
 */
#include "game/combat/MonoFinish.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/IFightService.h"
#include "game/combat/MonoZombie.h"
#include "game/level/ISceneService.h"

#include <stdexcept>

void MonoFinish::Construct(Core::Scripts::Fight::IFightService& fightService, ISceneService& sceneService) {
    _fightService = &fightService;
    sceneService.OnLevelChanged().Add(this, &MonoFinish::Disarm);
}

void MonoFinish::Disarm() {
    // Without a box collider there is nothing to switch off, and the call does nothing.
    if (auto* trigger = Object().GetComponent<Engine::BoxCollider>()) {
        trigger->SetEnabled(false);
    }
}

bool MonoFinish::SoldierAlive() const {
    // Before Construct has run this answers false, which counts as no soldier left.
    return _fightService != nullptr &&
           _fightService->GetEnemy(ECreatureType::Soldiers, GetTransform().Position()) != nullptr;
}

void MonoFinish::Initialize(std::function<void(ECreatureType)> deadCallback, int level) {
    (void)deadCallback, (void)level;
    throw std::logic_error("MonoFinish::Initialize is not implemented: the finish has no life to start");
}

void MonoFinish::PerformDieInvoke() {
    throw std::logic_error("MonoFinish::PerformDieInvoke is not implemented: the finish never dies");
}

void MonoFinish::Attack(int damage) {
    (void)damage;
    App().GetLog().Debug("Invincibility");
}

// The zombie is looked up on the entering collider's object, then on the object of its body.
void MonoFinish::OnTriggerEnter(Engine::Collider& other) {
    MonoZombie* zombie = other.Object().GetComponent<MonoZombie>();
    if (zombie == nullptr) {
        if (const Engine::PhysicsBody* body = other.AttachedBody()) {
            zombie = body->Object().GetComponent<MonoZombie>();
        }
    }
    // A zombie that ran into it while chasing a soldier is still in the fight.
    if (zombie != nullptr && !SoldierAlive()) {
        // InstantKill is the largest int, so subtracting it leaves no positive health: 500 becomes
        // -2147483147.
        zombie->Attack(InstantKill);
    }
}
