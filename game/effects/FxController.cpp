#include "game/effects/FxController.h"

void FxController::CreateParticle(EParticles particleType, Engine::Vector3 position, float disableTime) {
    MonoParticles& holder = _particles.Spawn();
    try {
        holder.GetTransform().SetPosition(position);
        holder.SetParticle(particleType);
        holder.SetActive(true);
        holder.Object().SetActive(true); // SetActive(true) left the holder itself off
        holder.Disable(disableTime, [this, target = Engine::Handle<MonoParticles>(holder)] {
            if (MonoParticles* shown = target.Get()) {
                _particles.Despawn(*shown);
            }
        });
    } catch (...) {
        // A holder that cannot show its effect goes straight back rather than out of the pool.
        _particles.Despawn(holder);
        throw;
    }
}
