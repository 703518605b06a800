#pragma once

#include "engine/scene/ObjectPool.h"
#include "game/effects/IFxController.h"
#include "game/effects/MonoParticles.h"

// Shows pooled particle effects: a holder is taken from the pool for each request and given back
// when its display time has passed.
class FxController final : public IFxController {
public:
    explicit FxController(Engine::ObjectPool<MonoParticles>& particles) : _particles(particles) {}

    void CreateParticle(EParticles particleType, Engine::Vector3 position, float disableTime) override;

private:
    Engine::ObjectPool<MonoParticles>& _particles;
};
