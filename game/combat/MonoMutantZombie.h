#pragma once

#include "game/combat/MonoZombie.h"

// The heavy zombie: a direct striker like the melee one, set apart by its designer data.
class MonoMutantZombie : public MonoZombie {
    ENGINE_COMPONENT(MonoMutantZombie)
public:
    void Initialize(std::function<void(ECreatureType)> callback, int level) override;
};
