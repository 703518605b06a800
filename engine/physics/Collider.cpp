/*
 * Ties a collider to its scene: it registers with the physics world on enabling, leaves it on
 * disabling, and looks up its layer and body through the object tree.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <stdexcept>
#include <string>

namespace Engine {

int Collider::Layer() const { return Object().Layer(); }

PhysicsBody* Collider::AttachedBody() const {
    // The search begins at the collider's own object, so a body there wins over an ancestor's.
    for (const SceneObject* node = &Object(); node != nullptr; node = node->Parent()) {
        if (PhysicsBody* body = node->GetComponent<PhysicsBody>()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::OnEnabled() { GetScene().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisabled() {
    if (_world != nullptr) {
        _world->Unregister(*this);
    }
}

void Collider::RequireNonNegative(const char* field, float value) const {
    // The negated test also rejects NaN.
    if (!(value >= 0.0f)) {
        throw std::invalid_argument(std::string(TypeName()) + " on \"" + Object().Path() + "\": " + field + " " +
                                    std::to_string(value) + " must be zero or more");
    }
}

} // namespace Engine
