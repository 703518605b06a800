#pragma once

#include "game/shared/ITarget.h"

namespace Core::Scripts::Fight {

// What the spawners and the level sequence ask of the fight registry.
class IFightManagerService {
public:
    virtual ~IFightManagerService() = default;

    // Registers a zombie and raises OnZombieCreated.
    virtual void AddZombie(ITarget& target) = 0;
    // Registers a soldier; raises nothing.
    virtual void AddSoldier(ITarget& target) = 0;
    // Kills and forgets every registered fighter, silently: no effect, reward, result or event.
    virtual void ClearFighters() = 0;
};

} // namespace Core::Scripts::Fight
