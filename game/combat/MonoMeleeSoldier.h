#pragma once

#include "game/combat/MonoSoldier.h"

// A soldier that strikes its target directly.
class MonoMeleeSoldier : public MonoSoldier {
    ENGINE_COMPONENT(MonoMeleeSoldier)
public:
    void Initialize(std::function<void(ECreatureType)> deadCallback, int level) override;
};
