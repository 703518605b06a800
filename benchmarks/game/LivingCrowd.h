#pragma once

#include "engine/scene/Scene.h"
#include "game/combat/MonoSoldier.h"
#include "game/combat/MonoZombie.h"

#include <cstddef>

// Zombies and soldiers of the scene that are not dead.
inline std::size_t LivingCrowd(Engine::Scene& scene) {
    std::size_t living = 0;
    for (const MonoZombie* zombie : scene.FindComponents<MonoZombie>()) {
        living += zombie->IsDead() ? 0 : 1;
    }
    for (const MonoSoldier* soldier : scene.FindComponents<MonoSoldier>()) {
        living += soldier->IsDead() ? 0 : 1;
    }
    return living;
}
