#pragma once

#include "engine/math/Vector3.h"
#include "game/shared/EParticles.h"

// Short-lived particle effects at world points.
class IFxController {
public:
    virtual ~IFxController() = default;

    // Shows one effect of the kind at the world position for `disableTime` seconds of real time.
    virtual void CreateParticle(EParticles particleType, Engine::Vector3 position, float disableTime) = 0;
};
