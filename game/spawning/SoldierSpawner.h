#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectPool.h"
#include "game/combat/IFightManagerService.h"
#include "game/combat/MonoMeleeSoldier.h"
#include "game/combat/MonoRangeSoldier.h"
#include "game/effects/IFxController.h"
#include "game/shared/ESoldierType.h"
#include "game/spawning/IEntitySpawner.h"

// One spawn point of the level's defenders: each call places one soldier of its type here.
class SoldierSpawner : public Engine::Component {
    ENGINE_COMPONENT(SoldierSpawner)
public:
    // How far above the point the spawn effect shows, and for how long.
    static constexpr float ParticlesHeight = 1.0f;
    static constexpr float ParticlesDisableTime = 5.0f;

    // Designer-set.
    ESoldierType soldierType = ESoldierType::Melee;

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Field("soldierType", soldierType); }

    void Construct(Engine::ObjectPool<MonoMeleeSoldier>& meleeSoldierPool,
                   Core::Scripts::Fight::IFightManagerService& fightManagerService, IEntitySpawner& entitySpawner,
                   Engine::ObjectPool<MonoRangeSoldier>& rangeSoldierPool, IFxController& fxController);

    // Places, initialises at `level` and registers one soldier at this point, with a spawn
    // effect. Throws std::out_of_range naming "soldierType" for a value outside ESoldierType,
    // and std::logic_error naming the object when Construct has not run.
    void Spawn(int level);

private:
    void SpawnParticles();

    Engine::ObjectPool<MonoMeleeSoldier>* _meleeSoldierPool = nullptr;
    Engine::ObjectPool<MonoRangeSoldier>* _rangeSoldierPool = nullptr;
    Core::Scripts::Fight::IFightManagerService* _fightManagerService = nullptr;
    IEntitySpawner* _entitySpawner = nullptr;
    IFxController* _fxController = nullptr;
};
