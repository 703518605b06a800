#pragma once

namespace Engine {

struct DataTypes;

// Makes the physics components loadable from designer files under their class names:
// BoxCollider, SphereCollider, CapsuleCollider and PhysicsBody. A collider whose sizes are
// negative is refused at load.
void RegisterPhysicsDataTypes(DataTypes& types);

} // namespace Engine
