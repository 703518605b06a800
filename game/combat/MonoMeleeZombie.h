#pragma once

#include "game/combat/MonoZombie.h"

// A zombie that strikes its target directly.
class MonoMeleeZombie : public MonoZombie {
    ENGINE_COMPONENT(MonoMeleeZombie)
public:
    void Initialize(std::function<void(ECreatureType)> callback, int level) override;
};
