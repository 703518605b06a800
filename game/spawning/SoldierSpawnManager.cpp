/*
 * Runs a level's opening as one routine: wait, let the spawners place their soldiers in list
 * order, then enable the drawer. The drawer is looked up on the first frame, before the routine
 * starts, and is held by handle across the waits.
 */
#include "game/spawning/SoldierSpawnManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <stdexcept>
#include <string>

void SoldierSpawnManager::VisitFields(Engine::FieldVisitor& fields) {
    fields.Field("startDelay", startDelay);
    fields.Field("delay", delay);
    fields.Field("soldierLevel", soldierLevel);
    fields.Field("soldierSpawner", soldierSpawner);
}

void SoldierSpawnManager::Validate() const {
    const auto checkDelay = [](const char* name, float value) {
        // NaN compares false with 0, so the range test alone would let it through.
        if (!std::isfinite(value) || value < 0.0f) {
            throw std::invalid_argument(std::string(name) + ": " + std::to_string(value) +
                                        " is not a number of seconds of 0 or more");
        }
    };
    checkDelay("startDelay", startDelay);
    checkDelay("delay", delay);
    if (soldierLevel < 1) {
        throw std::invalid_argument("soldierLevel: " + std::to_string(soldierLevel) + " is below 1");
    }
    for (std::size_t i = 0; i < soldierSpawner.size(); ++i) {
        if (!soldierSpawner[i]) {
            throw std::invalid_argument("soldierSpawner[" + std::to_string(i) + "]: no spawner");
        }
    }
}

void SoldierSpawnManager::OnFirstFrame() {
    _drawerController = GetScene().FindComponent<MonoDrawerController>();
    if (!_drawerController) {
        throw std::logic_error("SoldierSpawnManager on \"" + Object().Name() + "\": the scene has no MonoDrawerController");
    }
    StartRoutine("SpawnConsistently", SpawnConsistently());
}

Engine::Routine SoldierSpawnManager::SpawnConsistently() {
    co_await Engine::WaitForSeconds{startDelay};
    // A delay of 3 over 4 spawners gives 0.75 seconds each; an empty list gives 0 instead of
    // dividing by zero.
    const float unitDelay = soldierSpawner.empty() ? 0.0f : delay / static_cast<float>(soldierSpawner.size());
    for (const Engine::Handle<SoldierSpawner>& spawner : soldierSpawner) {
        // Missing points are refused at load; one destroyed since keeps its turn empty.
        if (SoldierSpawner* point = spawner.Get()) {
            point->Spawn(soldierLevel);
        }
        // The wait also follows the last spawner, so drawing starts only after the whole `delay`
        // has passed.
        co_await Engine::WaitForSeconds{unitDelay};
    }
    // Looked up again because the drawer may have been destroyed during the waits.
    if (MonoDrawerController* drawer = _drawerController.Get()) {
        drawer->SetEnabled(true);
    }
}
