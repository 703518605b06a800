#pragma once

#include "engine/math/Vector3.h"

// Turns a ground point of the player's drag into a zombie of the selected type.
class IZombieSpawner {
public:
    virtual ~IZombieSpawner() = default;

    // Does nothing when the point is occupied or the energy does not cover the cost.
    virtual void Spawn(Engine::Vector3 position) = 0;
};
