/*
 * Gives a melee soldier a new AbilityBase built from Damage, after the base Initialize has run.
 */
#include "game/combat/MonoMeleeSoldier.h"

#include "game/combat/AbilityBase.h"

void MonoMeleeSoldier::Initialize(std::function<void(ECreatureType)> deadCallback, int level) {
    MonoSoldier::Initialize(std::move(deadCallback), level);
    Ability = std::make_unique<Core::Scripts::Ability::AbilityBase>(Damage);
}
