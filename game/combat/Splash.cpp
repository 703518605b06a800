#include "game/combat/Splash.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/MonoSoldier.h"

namespace Core::Scripts::Ability {

std::vector<MonoSoldier*> Splash::Soldiers(Engine::Scene& scene, Engine::Vector3 ground, const ITarget* target) {
    std::vector<MonoSoldier*> caught;
    for (Engine::Collider* collider : scene.System<Engine::PhysicsWorld>().OverlapSphere(ground, Radius)) {
        // Only the collider's own object counts: a soldier's child colliders do not splash it.
        MonoSoldier* soldier = collider->Object().GetComponent<MonoSoldier>();
        if (soldier != nullptr && !soldier->IsDead() && static_cast<const ITarget*>(soldier) != target) {
            caught.push_back(soldier);
        }
    }
    return caught;
}

} // namespace Core::Scripts::Ability
