#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Core::Scripts::Ability {

// The argument checks every projectile ability shares.
class FlightChecks {
public:
    // The scene of the thrower; throws std::invalid_argument naming the ability when it has none.
    static Engine::Scene& SceneOf(const Engine::Transform& playerTransform, const char* ability) {
        Engine::Scene* scene = playerTransform.Object().GetScene();
        if (scene == nullptr) {
            throw std::invalid_argument(std::string(ability) + ": playerTransform: '" +
                                        playerTransform.Object().Name() + "' is not in a scene");
        }
        return *scene;
    }

    // Throws std::invalid_argument naming the ability for a speed that is not a positive number.
    static float Speed(float bulletSpeed, const char* ability) {
        if (!(bulletSpeed > 0.0f) || !std::isfinite(bulletSpeed)) {
            throw std::invalid_argument(std::string(ability) + ": bulletSpeed: " + std::to_string(bulletSpeed) +
                                        " must be a positive number");
        }
        return bulletSpeed;
    }
};

} // namespace Core::Scripts::Ability
