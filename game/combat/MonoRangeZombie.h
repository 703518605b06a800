#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/MonoZombie.h"

// A zombie that throws. Its projectile abilities, which change with its level, are still to come:
// until then its blows land directly, with the same damage.
class MonoRangeZombie : public MonoZombie {
    ENGINE_COMPONENT(MonoRangeZombie)
public:
    // Designer-set: what it throws and what the throw leaves behind, per level, and the arc.
    Engine::Handle<Engine::SceneObject> lvl1Projectile;
    Engine::Handle<Engine::SceneObject> lvl2Projectile;
    Engine::Handle<Engine::SceneObject> lvl3Projectile;
    Engine::Handle<Engine::SceneObject> lvl1Consequence;
    Engine::Handle<Engine::SceneObject> lvl2Consequence;
    Engine::Handle<Engine::SceneObject> lvl3Consequence;
    Engine::AnimationCurve parabolic;

    void VisitFields(Engine::FieldVisitor& fields) override;
    void Initialize(std::function<void(ECreatureType)> callback, int level) override;
};
