/*
 * Runs the shared zombie setup, then builds a new plain AbilityBase from Damage, with no
 * projectile layer over it.
 */
#include "game/combat/MonoMeleeZombie.h"

#include "game/combat/AbilityBase.h"

void MonoMeleeZombie::Initialize(std::function<void(ECreatureType)> callback, int level) {
    MonoZombie::Initialize(std::move(callback), level);
    Ability = std::make_unique<Core::Scripts::Ability::AbilityBase>(Damage);
}
