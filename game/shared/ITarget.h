#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Transform.h"
#include "game/shared/ECreatureType.h"

#include <functional>

// Anything that can be attacked: every creature, the barricade and the finish.
class ITarget {
public:
    virtual ~ITarget() = default;

    // What the target is worth: the energy price of a zombie, the coin reward of a soldier.
    virtual int Cost() const = 0;
    // Prepares a new life at upgrade `level` (1 or more); `deadCallback` is called at death
    // with the side of the target.
    virtual void Initialize(std::function<void(ECreatureType)> deadCallback, int level) = 0;
    // Reports the target's own death.
    virtual void PerformDieInvoke() = 0;
    // True once the target has died (for a creature, also before its first life).
    virtual bool IsDead() const = 0;
    // The target's world transform (position, facing).
    virtual Engine::Transform& transform() const = 0;
    virtual void Attack(int damage) = 0;

    // Targets are remembered across frames (a creature's current target, the fight lists): keep
    // them as Engine::Handle<ITarget>, which asks this whether the target still exists. A
    // component answers with its own watch.
    virtual Engine::LifeWatch Watch() const = 0;
};
