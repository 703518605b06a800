#pragma once

#include "game/economy/StoreController.h"
#include "game/spawning/IZombieUpgradeLevels.h"

// The store's upgrade levels as the zombie spawner asks for them (a type missing from the
// store's map is at level 1, as the store loads it).
class StoreUpgradeLevels final : public IZombieUpgradeLevels {
public:
    explicit StoreUpgradeLevels(const StoreController& store) : _store(&store) {}

    int UpgradeLevel(EZombieType zombieType) const override {
        const auto& levels = _store->ZombieUpgrades();
        const auto it = levels.find(zombieType);
        return it != levels.end() ? it->second : 1;
    }

private:
    const StoreController* _store;
};
