/*
 * Joins the scene's physics world when enabled and leaves it when disabled, if a world still holds
 * it.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace Engine {

void PhysicsBody::OnEnabled() { GetScene().System<PhysicsWorld>().Register(*this); }

void PhysicsBody::OnDisabled() {
    if (_world != nullptr) {
        _world->Unregister(*this);
    }
}

} // namespace Engine
