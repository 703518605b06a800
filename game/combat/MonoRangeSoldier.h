#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/MonoSoldier.h"

// A soldier that shoots. Its bullet ability is still to come: until then its blows land directly,
// with the same damage.
class MonoRangeSoldier : public MonoSoldier {
    ENGINE_COMPONENT(MonoRangeSoldier)
public:
    // Designer-set: what it fires.
    Engine::Handle<Engine::SceneObject> bullet;

    void VisitFields(Engine::FieldVisitor& fields) override;
    void Initialize(std::function<void(ECreatureType)> deadCallback, int level) override;
};
