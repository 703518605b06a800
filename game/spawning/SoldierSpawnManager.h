#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/spawning/MonoDrawerController.h"
#include "game/spawning/SoldierSpawner.h"

#include <vector>

// Brings a level's defenders in: after `startDelay` seconds of game time, one spawner after
// another, `delay` spread evenly over them; then the player may draw.
class SoldierSpawnManager : public Engine::Component {
    ENGINE_COMPONENT(SoldierSpawnManager)
public:
    // Designer-set.
    float startDelay = 0.0f;
    float delay = 0.0f;
    int soldierLevel = 1;
    std::vector<Engine::Handle<SoldierSpawner>> soldierSpawner;

    void VisitFields(Engine::FieldVisitor& fields) override;

    // Throws std::invalid_argument naming the field for a negative or non-finite delay, a
    // soldierLevel below 1 or a missing spawner.
    void Validate() const;

    // Throws std::logic_error naming the object when the scene holds no MonoDrawerController.
    void OnFirstFrame() override;

private:
    Engine::Routine SpawnConsistently();

    Engine::Handle<MonoDrawerController> _drawerController;
};
