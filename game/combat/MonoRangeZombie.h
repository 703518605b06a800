#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/MonoZombie.h"

#include <array>
#include <memory>

namespace Core::Scripts::Ability {
class ParabolicAbility;
}

// A zombie that throws: a lobbed projectile with splash at levels 1 and 3, a burning one at
// level 2, and direct blows at any other level.
class MonoRangeZombie : public MonoZombie {
    ENGINE_COMPONENT(MonoRangeZombie)
public:
    static constexpr float ProjectileSpeed = 10.0f;

    MonoRangeZombie() = default;
    // A copy takes the designer's settings, never another instance's throws.
    MonoRangeZombie(const MonoRangeZombie& other)
        : MonoZombie(other), lvl1Projectile(other.lvl1Projectile), lvl2Projectile(other.lvl2Projectile),
          lvl3Projectile(other.lvl3Projectile), lvl1Consequence(other.lvl1Consequence),
          lvl2Consequence(other.lvl2Consequence), lvl3Consequence(other.lvl3Consequence), parabolic(other.parabolic) {}

    // Designer-set: what it throws and what the throw leaves behind, per level, and the arc.
    Engine::Handle<Engine::SceneObject> lvl1Projectile;
    Engine::Handle<Engine::SceneObject> lvl2Projectile;
    Engine::Handle<Engine::SceneObject> lvl3Projectile;
    Engine::Handle<Engine::SceneObject> lvl1Consequence;
    Engine::Handle<Engine::SceneObject> lvl2Consequence;
    Engine::Handle<Engine::SceneObject> lvl3Consequence;
    Engine::AnimationCurve parabolic;

    void VisitFields(Engine::FieldVisitor& fields) override;
    // Throws std::invalid_argument naming the object and the field when the level's projectile
    // or consequence template is missing.
    void Initialize(std::function<void(ECreatureType)> callback, int level) override;
    // Also takes its impacts off the battlefield.
    void PerformDieInvoke() override;
    // The throw of the current life's level (under the shared layer Ability holds), or Ability
    // itself at a level without one.
    const IAbility* Throwing() const;
    // Scene objects this instance's throws made (projectiles and impacts), made once per level.
    std::size_t ThrowObjects() const;

private:
    static constexpr int ThrowLevels = 3;

    Engine::SceneObject& Required(const Engine::Handle<Engine::SceneObject>& field, const char* name) const;
    // The level's throw, made at this instance's first life at that level and kept for the later
    // ones, so that a pooled zombie makes its projectile and impact objects once, not every life.
    std::shared_ptr<IAbility> Throw(int level);
    void HideImpacts();

    std::array<std::shared_ptr<IAbility>, ThrowLevels> _throws;
    std::array<Core::Scripts::Ability::ParabolicAbility*, ThrowLevels> _lobbed{}; // views into _throws
};
