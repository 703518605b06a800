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

// A burning lobbed projectile: it hits its target and splashes the soldiers around the target's
// ground point, and sets each of them alight for a while.
class FireAbility final : public AbilityUpgrade {
public:
    static constexpr float TargetBurnTime = 2.0f;
    static constexpr float SplashBurnTime = 1.0f;

    // Copies the projectile template once, left inactive; the consequence template is kept, not
    // copied. Throws std::invalid_argument for a thrower outside a scene or a speed that is not
    // positive.
    FireAbility(std::unique_ptr<IAbility> ability, Engine::Transform& playerTransform,
                const Engine::SceneObject& projectileTemplate, Engine::SceneObject& consequenceTemplate,
                const Engine::AnimationCurve& animationCurve, float bulletSpeed);

    void ApplyDamage(ITarget& target) override;

    Engine::Handle<Engine::SceneObject> Projectile() const { return _throw.Projectile(); }

private:
    FireAbility(SharedAbility::Lower lower, Engine::Transform& playerTransform,
                const Engine::SceneObject& projectileTemplate, Engine::SceneObject& consequenceTemplate,
                const Engine::AnimationCurve& animationCurve, float bulletSpeed);

    // A copy of the burning effect on `target`'s object, destroyed after `seconds` of game time.
    static void Burn(Engine::Scene& scene, const Engine::SceneObject& consequence, ITarget& target, float seconds);

    std::shared_ptr<IAbility> _lower;
    Engine::Handle<Engine::SceneObject> _consequenceTemplate;
    LobbedThrow _throw;
};

} // namespace Core::Scripts::Ability
