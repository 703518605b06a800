#pragma once

#include "engine/scene/Component.h"
#include "game/spawning/IZombieSpawner.h"

// The player's drag on the battlefield. The soldier spawn manager switches it on once the last
// soldier stands; the pointer handling arrives with the draw input itself.
class MonoDrawerController : public Engine::Component {
    ENGINE_COMPONENT(MonoDrawerController)
public:
    void Construct(IZombieSpawner& zombieSpawner) { _zombieSpawner = &zombieSpawner; }
    IZombieSpawner* ZombieSpawner() const { return _zombieSpawner; }

private:
    IZombieSpawner* _zombieSpawner = nullptr;
};
