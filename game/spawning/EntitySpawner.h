#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/ObjectPool.h"
#include "game/combat/IFightManagerService.h"
#include "game/combat/MonoMeleeZombie.h"
#include "game/combat/MonoMutantZombie.h"
#include "game/combat/MonoRangeZombie.h"
#include "game/spawning/IEnergyService.h"
#include "game/spawning/IEntitySpawner.h"
#include "game/spawning/ISpawnerSettingService.h"
#include "game/spawning/IZombieSpawner.h"
#include "game/spawning/IZombieUpgradeLevels.h"
#include "game/spawning/SpawnerDto.h"

// Turns ground points into zombies paid from the energy budget, and places every creature, the
// soldiers included, on the battlefield: positioned, alive, on the spawner's layer, registered.
class EntitySpawner final : public IZombieSpawner, public ISpawnerSettingService, public IEntitySpawner {
public:
    using IEntitySpawner::PerformInitializeInstance;

    // Learns each zombie type's cost from one instance of its pool, given straight back.
    // Throws std::invalid_argument naming "LayerMask" when the mask names no layer.
    EntitySpawner(const SpawnerDto& spawnerDto, Engine::ObjectPool<MonoMeleeZombie>& meleeZombiePool,
                  Engine::ObjectPool<MonoRangeZombie>& rangeZombiePool,
                  Engine::ObjectPool<MonoMutantZombie>& mutantZombiePool,
                  Core::Scripts::Fight::IFightManagerService& fightManagerService, IEnergyService& energyService,
                  IZombieUpgradeLevels& storeController, Engine::PhysicsWorld& physicsWorld);
    EntitySpawner(const EntitySpawner&) = delete;
    EntitySpawner& operator=(const EntitySpawner&) = delete;

    void Spawn(Engine::Vector3 position) override;
    void ChangeZombieType(EZombieType zombieType) override;
    void PerformInitializeInstance(Core::Scripts::Entities::MonoEntity& instance, Engine::Vector3 position,
                                   GiveBack giveBack, ECreatureType creatureType, int level) override;

    EZombieType ZombieType() const { return _zombieType; }
    int Cost(EZombieType zombieType) const;
    // The highest layer of the mask, which every placed creature is put on.
    int SpawnLayer() const { return _spawnLayer; }

private:
    template <class T>
    static int LearnCost(Engine::ObjectPool<T>& pool);
    template <class T>
    void SpawnFrom(Engine::ObjectPool<T>& pool, int cost, EZombieType zombieType, Engine::Vector3 position);

    EZombieType _zombieType = EZombieType::Melee;
    float _radius;
    int _meleeZombieCost;
    int _rangeZombieCost;
    int _mutantZombieCost;
    Engine::LayerMask _layerMask;
    int _spawnLayer;
    Engine::ObjectPool<MonoMeleeZombie>& _meleeZombiePool;
    Engine::ObjectPool<MonoRangeZombie>& _rangeZombiePool;
    Engine::ObjectPool<MonoMutantZombie>& _mutantZombiePool;
    Core::Scripts::Fight::IFightManagerService& _fightManagerService;
    IEnergyService& _energyService;
    IZombieUpgradeLevels& _storeController;
    Engine::PhysicsWorld& _physicsWorld;
};
