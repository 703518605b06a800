/*
 * Checks a requested ground point and the energy budget, then takes a zombie from the pool of the
 * selected type and sets it up for battle. Spawn picks the pool and cost, SpawnFrom pays and takes
 * the instance, and the pool overload of PerformInitializeInstance wraps the pool in a give-back
 * function for the virtual one, which does the placing. Creatures handed in from outside join at
 * that last step, so they skip the occupancy and energy checks. The way back is a death callback
 * that returns the instance to its pool.
 */
#include "game/spawning/EntitySpawner.h"

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <bit>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

using Core::Scripts::Entities::MonoEntity;

namespace {

// Lets validation run inside the initialiser list, where a plain statement cannot stand. It wraps
// the first read of the settings, so bad settings throw before a pool is touched.
const SpawnerDto& Checked(const SpawnerDto& spawnerDto) {
    spawnerDto.Validate();
    return spawnerDto;
}

// What the death callback of one placed instance needs: the instance and the way back to its
// pool. It lives as long as the callback the instance holds.
struct DespawnContext {
    Engine::Handle<MonoEntity> instance;
    IEntitySpawner::GiveBack giveBack;

    // An instance destroyed in the meantime leaves the handle empty, and then nothing is given
    // back. Otherwise it is switched off first, so the pool receives it already inactive.
    void Despawn() const {
        MonoEntity* entity = instance.Get();
        if (entity == nullptr) {
            return;
        }
        entity->Object().SetActive(false);
        giveBack(*entity);
    }
};

} // namespace

// The spawn layer is the index of the mask's highest set bit: bits 3 and 6 give 72, whose bit
// width is 7, so layer 6. Validation must come first, as an empty mask would give -1.
EntitySpawner::EntitySpawner(const SpawnerDto& spawnerDto, Engine::ObjectPool<MonoMeleeZombie>& meleeZombiePool,
                             Engine::ObjectPool<MonoRangeZombie>& rangeZombiePool,
                             Engine::ObjectPool<MonoMutantZombie>& mutantZombiePool,
                             Core::Scripts::Fight::IFightManagerService& fightManagerService,
                             IEnergyService& energyService, IZombieUpgradeLevels& storeController,
                             Engine::PhysicsWorld& physicsWorld)
    : _radius(Checked(spawnerDto).Radius), _meleeZombieCost(LearnCost(meleeZombiePool)),
      _rangeZombieCost(LearnCost(rangeZombiePool)), _mutantZombieCost(LearnCost(mutantZombiePool)),
      _layerMask(spawnerDto.LayerMask), _spawnLayer(std::bit_width(spawnerDto.LayerMask.bits) - 1),
      _meleeZombiePool(meleeZombiePool), _rangeZombiePool(rangeZombiePool), _mutantZombiePool(mutantZombiePool),
      _fightManagerService(fightManagerService), _energyService(energyService), _storeController(storeController),
      _physicsWorld(physicsWorld) {}

template <class T>
int EntitySpawner::LearnCost(Engine::ObjectPool<T>& pool) {
    T& instance = pool.Spawn();
    const int cost = instance.Cost();
    pool.Despawn(instance);
    return cost;
}

int EntitySpawner::Cost(EZombieType zombieType) const {
    switch (zombieType) {
    case EZombieType::Melee: return _meleeZombieCost;
    case EZombieType::Range: return _rangeZombieCost;
    case EZombieType::Mutant: return _mutantZombieCost;
    }
    throw std::out_of_range("zombieType: " + std::to_string(static_cast<int>(zombieType)) +
                            " is not an EZombieType");
}

void EntitySpawner::ChangeZombieType(EZombieType zombieType) { _zombieType = zombieType; }

void EntitySpawner::Spawn(Engine::Vector3 position) {
    // Tested before any energy is spent, so an occupied point costs nothing. The spawn layer
    // belongs to this mask, so the test covers the layer that placed creatures are put on.
    if (_physicsWorld.CheckSphere(position, _radius, _layerMask)) {
        return;
    }
    switch (_zombieType) {
    case EZombieType::Melee: SpawnFrom(_meleeZombiePool, _meleeZombieCost, _zombieType, position); return;
    case EZombieType::Range: SpawnFrom(_rangeZombiePool, _rangeZombieCost, _zombieType, position); return;
    case EZombieType::Mutant: SpawnFrom(_mutantZombiePool, _mutantZombieCost, _zombieType, position); return;
    }
}

template <class T>
void EntitySpawner::SpawnFrom(Engine::ObjectPool<T>& pool, int cost, EZombieType zombieType,
                              Engine::Vector3 position) {
    const int energy = _energyService.Energy();
    // Energy equal to the cost is enough: 10 against a cost of 10 spawns and leaves 0. The value
    // written below is therefore not negative for such a cost, which SetEnergy would ignore.
    if (energy < cost) {
        return;
    }
    // Spent first: a pool always hands out an instance, so a spend is always followed by a spawn.
    _energyService.SetEnergy(energy - cost);
    T& instance = pool.Spawn();
    const int level = _storeController.UpgradeLevel(zombieType);
    PerformInitializeInstance(instance, position, pool, ECreatureType::Zombies, level);
}

void EntitySpawner::PerformInitializeInstance(MonoEntity& instance, Engine::Vector3 position, GiveBack giveBack,
                                              ECreatureType creatureType, int level) {
    // Shared, so copies of the death callback refer to one context instead of each copying the
    // give-back function.
    auto context = std::make_shared<DespawnContext>(DespawnContext{Engine::Handle<MonoEntity>(&instance),
                                                                   std::move(giveBack)});
    instance.GetTransform().SetPosition(position);
    instance.Object().SetActive(true);
    instance.Initialize([context](ECreatureType) { context->Despawn(); }, level);
    // After Initialize, which puts the creature on a layer of its own choosing.
    instance.Object().SetLayer(_spawnLayer);
    // Registration comes last, so the fight manager receives a creature already placed,
    // initialised and on its layer. A type other than Soldiers counts as a zombie.
    if (creatureType == ECreatureType::Soldiers) {
        _fightManagerService.AddSoldier(instance);
    } else {
        _fightManagerService.AddZombie(instance);
    }
}
