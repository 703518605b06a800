#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/MonoSoldier.h"

// A soldier that shoots: its blows fly as bullets.
class MonoRangeSoldier : public MonoSoldier {
    ENGINE_COMPONENT(MonoRangeSoldier)
public:
    static constexpr float BulletSpeed = 10.0f;

    // Designer-set: what it fires.
    Engine::Handle<Engine::SceneObject> bullet;

    void VisitFields(Engine::FieldVisitor& fields) override;
    // Throws std::invalid_argument naming the object when its bullet template is missing.
    void Initialize(std::function<void(ECreatureType)> deadCallback, int level) override;
};
