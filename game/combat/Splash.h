#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Scene.h"
#include "game/shared/ITarget.h"

#include <vector>

class MonoSoldier;

namespace Core::Scripts::Ability {

// The soldiers caught by a projectile's landing.
class Splash {
public:
    static constexpr float Radius = 2.0f;

    // Every living soldier other than `target` (may be null) that carries a collider of any layer
    // within Radius of `ground`, in the order the colliders are found: a soldier appears once
    // for each of its colliders found. Keep the pointers within the call.
    static std::vector<MonoSoldier*> Soldiers(Engine::Scene& scene, Engine::Vector3 ground, const ITarget* target);
};

} // namespace Core::Scripts::Ability
