#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/AbilityUpgrade.h"
#include "game/combat/SharedAbility.h"

#include <memory>

namespace Core::Scripts::Ability {

// A straight shot: a new bullet flies from the shooter to where the target stood when it was
// fired, and the hit goes to the target wherever it is on arrival. The bullet is destroyed then.
class BulletAbility final : public AbilityUpgrade {
public:
    // Throws std::invalid_argument for a shooter outside a scene or a speed that is not positive.
    BulletAbility(std::unique_ptr<IAbility> ability, Engine::Transform& playerTransform,
                  const Engine::SceneObject& bulletTemplate, float bulletSpeed);

    void ApplyDamage(ITarget& target) override;

private:
    BulletAbility(SharedAbility::Lower lower, Engine::Transform& playerTransform,
                  const Engine::SceneObject& bulletTemplate, float bulletSpeed);

    std::shared_ptr<IAbility> _lower;
    Engine::Scene* _scene;
    Engine::Transform* _playerTransform;
    const Engine::SceneObject* _bulletTemplate;
    float _bulletSpeed;
};

} // namespace Core::Scripts::Ability
