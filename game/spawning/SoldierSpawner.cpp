/*
 * Takes a soldier from the pool that matches the point's type and hands it to the entity spawner
 * with position, pool, creature type and level. The spawn effect follows once that has succeeded.
 * Construct must run before the first Spawn.
 */
#include "game/spawning/SoldierSpawner.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <stdexcept>
#include <string>

void SoldierSpawner::Construct(Engine::ObjectPool<MonoMeleeSoldier>& meleeSoldierPool,
                               Core::Scripts::Fight::IFightManagerService& fightManagerService,
                               IEntitySpawner& entitySpawner, Engine::ObjectPool<MonoRangeSoldier>& rangeSoldierPool,
                               IFxController& fxController) {
    // Only addresses are kept, so the pools and services must outlive this component.
    _meleeSoldierPool = &meleeSoldierPool;
    _fightManagerService = &fightManagerService;
    _entitySpawner = &entitySpawner;
    _rangeSoldierPool = &rangeSoldierPool;
    _fxController = &fxController;
}

void SoldierSpawner::Spawn(int level) {
    // Construct sets all the pointers together, so testing one of them is enough.
    if (_entitySpawner == nullptr) {
        throw std::logic_error("SoldierSpawner on \"" + Object().Name() + "\": Construct has not run");
    }
    const Engine::Vector3 position = GetTransform().Position();
    switch (soldierType) {
    // The pool passed along must be the one the instance came from, so a case names the same pool
    // twice.
    case ESoldierType::Range:
        _entitySpawner->PerformInitializeInstance(_rangeSoldierPool->Spawn(), position, *_rangeSoldierPool,
                                                  ECreatureType::Soldiers, level);
        break;
    case ESoldierType::Melee:
        _entitySpawner->PerformInitializeInstance(_meleeSoldierPool->Spawn(), position, *_meleeSoldierPool,
                                                  ECreatureType::Soldiers, level);
        break;
    // Throwing here skips the effect, so a bad type shows nothing.
    default:
        throw std::out_of_range("soldierType: " + std::to_string(static_cast<int>(soldierType)) +
                                " is not an ESoldierType");
    }
    SpawnParticles();
}

void SoldierSpawner::SpawnParticles() {
    // For a point at (2, 0, 3) the effect appears at (2, 1, 3).
    const Engine::Vector3 position = GetTransform().Position() + Engine::Vector3{0.0f, ParticlesHeight, 0.0f};
    _fxController->CreateParticle(EParticles::Spawn, position, ParticlesDisableTime);
}
