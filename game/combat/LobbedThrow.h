#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/shared/ITarget.h"

#include <functional>

namespace Core::Scripts::Ability {

// The arc of a thrown projectile: from the thrower through the curve's height at the horizontal
// midpoint down to the target's ground point. The one projectile is a copy of its template made
// here, left inactive; it belongs to the scene and is never destroyed.
class LobbedThrow {
public:
    static constexpr int PathResolution = 10;

    // Throws std::invalid_argument naming `ability` for a thrower outside a scene or a speed that
    // is not positive.
    LobbedThrow(Engine::Transform& playerTransform, const Engine::SceneObject& projectileTemplate,
                const Engine::AnimationCurve& animationCurve, float bulletSpeed, const char* ability);

    // The target's world position at height 0.
    static Engine::Vector3 GroundPoint(const ITarget& target);

    // Puts the projectile at the thrower, shows it and flies it to `ground` in game time; calls
    // `arrival` when it lands. A second throw in flight reuses the same projectile.
    void Throw(Engine::Vector3 ground, std::function<void()> arrival);

    Engine::Scene& GetScene() const { return *_scene; }
    Engine::Handle<Engine::SceneObject> Projectile() const { return _projectile; }

private:
    Engine::Scene* _scene;
    Engine::Transform* _playerTransform;
    Engine::Handle<Engine::SceneObject> _projectile;
    Engine::AnimationCurve _animationCurve;
    float _bulletSpeed;
};

} // namespace Core::Scripts::Ability
