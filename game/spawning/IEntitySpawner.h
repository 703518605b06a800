#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/ObjectPool.h"
#include "game/combat/MonoEntity.h"
#include "game/shared/ECreatureType.h"

#include <functional>

// Places a creature already taken from its pool, brings it to life and registers it.
class IEntitySpawner {
public:
    // Gives an instance back to the pool it was taken from.
    using GiveBack = std::function<void(Core::Scripts::Entities::MonoEntity&)>;

    virtual ~IEntitySpawner() = default;

    // Puts `instance` at `position`, activates and initialises it at `level` with a death
    // callback that deactivates it and hands it to `giveBack`, puts it on the spawner's layer and
    // registers it as a zombie or, for `Soldiers`, as a soldier.
    virtual void PerformInitializeInstance(Core::Scripts::Entities::MonoEntity& instance, Engine::Vector3 position,
                                           GiveBack giveBack, ECreatureType creatureType, int level) = 0;

    // The same for an instance of `pool`, which takes it back at its death.
    template <class T>
    void PerformInitializeInstance(T& instance, Engine::Vector3 position, Engine::ObjectPool<T>& pool,
                                   ECreatureType creatureType, int level) {
        PerformInitializeInstance(
            static_cast<Core::Scripts::Entities::MonoEntity&>(instance), position,
            [&pool](Core::Scripts::Entities::MonoEntity& entity) { pool.Despawn(static_cast<T&>(entity)); },
            creatureType, level);
    }
};
