#include "game/combat/MonoFinish.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/MonoZombie.h"

#include <stdexcept>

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
    if (zombie != nullptr) {
        zombie->Attack(InstantKill);
    }
}
