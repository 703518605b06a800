#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/MonoZombie.h"

// A zombie that throws: a lobbed projectile with splash at levels 1 and 3, a burning one at
// level 2, and direct blows at any other level.
class MonoRangeZombie : public MonoZombie {
    ENGINE_COMPONENT(MonoRangeZombie)
public:
    static constexpr float ProjectileSpeed = 10.0f;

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

private:
    Engine::SceneObject& Required(const Engine::Handle<Engine::SceneObject>& field, const char* name) const;
};
