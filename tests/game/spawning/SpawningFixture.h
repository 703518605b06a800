#pragma once

#include "game/combat/CombatFixture.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/spawning/EntitySpawner.h"
#include "game/spawning/IZombieUpgradeLevels.h"
#include "game/spawning/MonoDrawerController.h"
#include "game/spawning/SoldierSpawnManager.h"
#include "game/spawning/SoldierSpawner.h"

#include <array>
#include <functional>
#include <vector>

// Upgrade levels the test sets by hand.
class StandInUpgrades final : public IZombieUpgradeLevels {
public:
    int UpgradeLevel(EZombieType zombieType) const override { return levels.at(static_cast<std::size_t>(zombieType)); }
    std::array<int, 3> levels = {1, 1, 1};
};

// The combat battlefield with the spawner wired as the game wires it: one instance behind its
// three interfaces, upgrade levels from a stand-in, soldier spawners and the draw controller
// injected.
class SpawningFixture : public CombatFixture {
protected:
    static constexpr int UnitLayer = 1;
    static constexpr int ExtraLayer = 5;

    void Load(const std::function<void(Engine::Scene&)>& extra = {}) {
        LoadBattlefield([this, extra](Engine::Scene& s) {
            Engine::ServiceContainer& c = s.Container();
            c.BindExisting(upgrades);
            Engine::Scene* physicsScene = &s;
            const SpawnerDto* dto = &spawnerDto;
            c.Bind<EntitySpawner>([physicsScene, dto](Engine::ServiceContainer& r) {
                 return std::make_unique<EntitySpawner>(
                     *dto, r.Resolve<Engine::ObjectPool<MonoMeleeZombie>>(),
                     r.Resolve<Engine::ObjectPool<MonoRangeZombie>>(), r.Resolve<Engine::ObjectPool<MonoMutantZombie>>(),
                     r.Resolve<IFightManagerService>(), r.Resolve<IEnergyService>(), r.Resolve<StandInUpgrades>(),
                     physicsScene->System<Engine::PhysicsWorld>());
             })
                .As<IZombieSpawner, ISpawnerSettingService, IEntitySpawner>()
                .AsSelf();
            c.AddInjector(&SoldierSpawner::Construct);
            c.AddInjector(&MonoDrawerController::Construct);
            if (extra) {
                extra(s);
            }
        });
    }

    EntitySpawner& Spawner() { return scene->Container().Resolve<EntitySpawner>(); }

    // The fixture gives all kinds the same stats; this gives the instances a kind's pool has made
    // so far a cost of their own (before the spawner learns it).
    template <class T>
    void SetCost(int cost) {
        Engine::ObjectPool<T>& pool = Pool<T>();
        std::vector<T*> taken;
        while (pool.CountInactive() > 0) {
            taken.push_back(&pool.Spawn());
        }
        for (T* instance : taken) {
            instance->entityStats = CombatData::Stats(cost, 10, 30, 4.0f, 1.2f, 0.5f);
            pool.Despawn(*instance);
        }
    }

    SpawnerDto spawnerDto{1.0f, Engine::LayerMask::Of(UnitLayer)};
    StandInUpgrades upgrades;
};
