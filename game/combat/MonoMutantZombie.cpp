/*
 * Runs the shared zombie setup, then sets Ability to a new undecorated AbilityBase built from
 * Damage.
 */
#include "game/combat/MonoMutantZombie.h"

#include "game/combat/AbilityBase.h"

void MonoMutantZombie::Initialize(std::function<void(ECreatureType)> callback, int level) {
    MonoZombie::Initialize(std::move(callback), level);
    Ability = std::make_unique<Core::Scripts::Ability::AbilityBase>(Damage);
}
