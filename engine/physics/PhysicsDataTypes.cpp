/*
 * Makes the physics components loadable by name; each collider type comes with a check that works
 * out its world shape once, so that a bad size throws at load.
 */
#include "engine/physics/PhysicsDataTypes.h"

#include "engine/data/DataTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {
namespace {

// The shape checks its sizes when it is worked out.
template <class C>
void CheckShape(C& collider) {
    (void)collider.WorldShape();
}

} // namespace

void RegisterPhysicsDataTypes(DataTypes& types) {
    types.components.Register<BoxCollider>("BoxCollider", &CheckShape<BoxCollider>);
    types.components.Register<SphereCollider>("SphereCollider", &CheckShape<SphereCollider>);
    types.components.Register<CapsuleCollider>("CapsuleCollider", &CheckShape<CapsuleCollider>);
    // A body has no sizes to check, so it registers without one.
    types.components.Register<PhysicsBody>("PhysicsBody");
}

} // namespace Engine
