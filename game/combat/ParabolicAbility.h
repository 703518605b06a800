#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/AbilityUpgrade.h"
#include "game/combat/LobbedThrow.h"
#include "game/combat/SharedAbility.h"

#include <memory>

namespace Core::Scripts::Ability {

// A lobbed projectile that hits its target and splashes the soldiers around the target's ground
// point, then leaves its one impact object there until the next throw or its thrower's death.
class ParabolicAbility final : public AbilityUpgrade {
public:
    // Copies the consequence and projectile templates once, both left inactive. Throws
    // std::invalid_argument for a thrower outside a scene or a speed that is not positive.
    ParabolicAbility(std::unique_ptr<IAbility> ability, Engine::Transform& playerTransform,
                     const Engine::SceneObject& projectileTemplate, const Engine::SceneObject& consequenceTemplate,
                     const Engine::AnimationCurve& animationCurve, float bulletSpeed);

    void ApplyDamage(ITarget& target) override;
    // Takes the impact off the battlefield, also the one of a throw still in flight: its thrower
    // has died, so nothing of its fight stays to be seen.
    void HideImpact();

    Engine::Handle<Engine::SceneObject> Projectile() const { return _throw.Projectile(); }
    Engine::Handle<Engine::SceneObject> Consequence() const { return _consequence; }

private:
    ParabolicAbility(SharedAbility::Lower lower, Engine::Transform& playerTransform,
                     const Engine::SceneObject& projectileTemplate, const Engine::SceneObject& consequenceTemplate,
                     const Engine::AnimationCurve& animationCurve, float bulletSpeed);

    std::shared_ptr<IAbility> _lower;
    Engine::Handle<Engine::SceneObject> _consequence;
    // Bumped by HideImpact; a landing shows the impact only when it is what the throw saw.
    std::shared_ptr<unsigned> _impactGeneration = std::make_shared<unsigned>(0);
    LobbedThrow _throw;
};

} // namespace Core::Scripts::Ability
