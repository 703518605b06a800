#pragma once

#include "game/shared/EZombieType.h"

// Chooses the zombie type the next spawns produce.
class ISpawnerSettingService {
public:
    virtual ~ISpawnerSettingService() = default;

    virtual void ChangeZombieType(EZombieType zombieType) = 0;
};
