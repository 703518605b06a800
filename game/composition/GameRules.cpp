#include "game/composition/GameRules.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/MonoEntity.h"
#include "game/composition/GameInstaller.h"
#include "game/economy/MonoProgressButton.h"
#include "game/spawning/SoldierSpawnManager.h"

#include <stdexcept>
#include <string>

namespace {

using Core::Scripts::Entities::MonoEntity;

const GameInstaller& FindInstaller(const Engine::Scene& scene) {
    const GameInstaller* installer = scene.FindComponent<GameInstaller>(true);
    if (installer == nullptr) {
        throw std::invalid_argument("the game scene has no GameInstaller");
    }
    return *installer;
}

const MonoEntity& Creature(const MonoEntity* creature, const char* field) {
    if (creature == nullptr) {
        throw std::invalid_argument(std::string("GameInstaller.") + field + ": no creature template");
    }
    return *creature;
}

const MonoEntity& ZombieOf(const GameInstaller& installer, EZombieType type) {
    switch (type) {
    case EZombieType::Melee: return Creature(installer.meleeZombie.Get(), "meleeZombie");
    case EZombieType::Range: return Creature(installer.rangeZombie.Get(), "rangeZombie");
    case EZombieType::Mutant: return Creature(installer.mutantZombie.Get(), "mutantZombie");
    }
    throw std::invalid_argument("zombieType: " + std::to_string(static_cast<int>(type)) + " names no zombie kind");
}

const MonoEntity& SoldierOf(const GameInstaller& installer, ESoldierType type) {
    switch (type) {
    case ESoldierType::Melee: return Creature(installer.meleeSoldier.Get(), "meleeSoldier");
    case ESoldierType::Range: return Creature(installer.rangeSoldier.Get(), "rangeSoldier");
    }
    throw std::invalid_argument("soldierType: " + std::to_string(static_cast<int>(type)) + " names no soldier kind");
}

void CheckCost(const MonoEntity& zombie) {
    if (zombie.entityStats == nullptr) {
        throw std::invalid_argument(zombie.Object().Path() + ": " + std::string(zombie.TypeName()) +
                                    ".entityStats: no stats record");
    }
    if (zombie.entityStats->Cost > MaxZombieCost) {
        throw std::invalid_argument(zombie.Object().Path() + ": EntityStats.Cost " +
                                    std::to_string(zombie.entityStats->Cost) + " is above " +
                                    std::to_string(MaxZombieCost) +
                                    ", the energy a lost level leaves: the player could be left with nothing to draw");
    }
}

// The button's own path first, then the template's complaint about its models.
void RequireModels(const MonoEntity& creature, int level, const Engine::SceneObject& setter, const char* field) {
    try {
        creature.RequireLevelModels(level);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(setter.Path() + ": " + field + " " + std::to_string(level) + ": " + error.what());
    }
}

} // namespace

void CheckGameRules(Engine::Scene& scene) {
    const GameInstaller& installer = FindInstaller(scene);
    for (const EZombieType type : {EZombieType::Melee, EZombieType::Range, EZombieType::Mutant}) {
        CheckCost(ZombieOf(installer, type));
        ZombieOf(installer, type).RequireLevelModels(1);
    }
    for (const ESoldierType type : {ESoldierType::Melee, ESoldierType::Range}) {
        SoldierOf(installer, type).RequireLevelModels(1);
    }
    for (const MonoProgressButton* button : scene.FindComponents<MonoProgressButton>(true)) {
        RequireModels(ZombieOf(installer, button->zombieType), button->maxLevel, button->Object(),
                      "MonoProgressButton.maxLevel");
    }
    for (const SoldierSpawnManager* manager : scene.FindComponents<SoldierSpawnManager>(true)) {
        for (const Engine::Handle<SoldierSpawner>& spawner : manager->soldierSpawner) {
            if (const SoldierSpawner* point = spawner.Get()) {
                RequireModels(SoldierOf(installer, point->soldierType), manager->soldierLevel, manager->Object(),
                              "SoldierSpawnManager.soldierLevel");
            }
        }
    }
}
