#pragma once

#include "game/shared/EZombieType.h"

// The player's current upgrade level of each zombie type, as bought in the store.
class IZombieUpgradeLevels {
public:
    virtual ~IZombieUpgradeLevels() = default;

    // 1 or more.
    virtual int UpgradeLevel(EZombieType zombieType) const = 0;
};
