#pragma once

#include "engine/math/Vector3.h"
#include "game/combat/EventSubscribers.h"
#include "game/shared/ECreatureType.h"
#include "game/shared/ITarget.h"

namespace Core::Scripts::Fight {

// What the combatants (creatures, barricades) ask of the fight registry.
class IFightService {
public:
    virtual ~IFightService() = default;

    // Raised after each zombie registration.
    virtual EventSubscribers OnZombieCreated() = 0;
    // Raised after each committed zombie death.
    virtual EventSubscribers OnZombieDead() = 0;
    // Raised after each committed soldier death and after each barricade's death.
    virtual EventSubscribers OnSoldierDead() = 0;

    // Commits the death of `target`, which belongs to side `creatureType`. Throws
    // std::out_of_range naming "creatureType" for a value outside the named sides.
    virtual void DeathCommit(ECreatureType creatureType, ITarget& target) = 0;
    // The nearest living fighter of side `enemyType` to `position`, the earlier registered on a
    // tie; null when there is none. Throws std::out_of_range naming "enemyType" for Barricade or
    // a value outside the named sides.
    virtual ITarget* GetEnemy(ECreatureType enemyType, Engine::Vector3 position) = 0;
};

} // namespace Core::Scripts::Fight
