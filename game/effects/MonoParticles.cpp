/*
 * Shows one child object per effect kind and switches it off after a delay. The calls build on
 * each other: SetParticle picks the child, SetActive(true) shows it but leaves the holder off, the
 * caller activates the holder, and Disable starts the timed routine, which needs an active holder.
 */
#include "game/effects/MonoParticles.h"

#include "engine/math/Quaternion.h"
#include "engine/routine/WaitForRealSeconds.h"
#include "game/shared/EnumText.h"

#include <stdexcept>
#include <string>

void MonoParticles::SetParticle(EParticles particleType) {
    const auto& particles = Particles();
    const auto found = particles.find(particleType);
    if (found == particles.end()) {
        throw std::invalid_argument("MonoParticles on \"" + Object().Path() + "\": particlesPairs has no row for " +
                                    EnumText(particleType));
    }
    if (!found->second) {
        throw std::invalid_argument("MonoParticles on \"" + Object().Path() + "\": particlesPairs row " +
                                    EnumText(particleType) + " names no object");
    }
    // Assigned only after both checks, so a rejected kind leaves the earlier choice in place.
    _particleInstance = found->second;
    _particleInstance->GetTransform().SetRotation(Engine::Quaternion::Identity());
}

void MonoParticles::SetActive(bool value) {
    // Clear dereferences _particles, which is built only through SetParticle, so this test has to
    // come before it.
    if (!_particles || !_particleInstance) {
        throw std::logic_error("MonoParticles on \"" + Object().Path() + "\": SetActive before SetParticle");
    }
    if (value) {
        Clear();
    }
    _particleInstance->SetActive(value);
}

void MonoParticles::Disable(float seconds, std::function<void()> callback) {
    if (!StartRoutine(DisableAfter(seconds, std::move(callback))).Valid()) {
        throw std::logic_error("MonoParticles on \"" + Object().Path() +
                               "\": Disable on an inactive holder would never switch it off");
    }
}

Engine::Routine MonoParticles::DisableAfter(float seconds, std::function<void()> callback) {
    co_await Engine::WaitForRealSeconds{seconds};
    if (_isDestroyed) {
        co_return;
    }
    // Switching the holder off stops this routine, which still runs to its end from here.
    Clear();
    // Called last because the callback may hand the holder back for reuse, and a later Clear would
    // switch off its next effect.
    callback();
}

const std::map<EParticles, Engine::Handle<Engine::SceneObject>>& MonoParticles::Particles() {
    if (!_particles) {
        // If ToMap throws, _particles stays empty and the next call tries again.
        _particles = ToMap(particlesPairs, "MonoParticles on \"" + Object().Path() + "\": particlesPairs");
    }
    return *_particles;
}

void MonoParticles::Clear() {
    for (const auto& [kind, child] : *_particles) {
        if (Engine::SceneObject* object = child.Get()) {
            object->SetActive(false);
        }
    }
    Object().SetActive(false);
}
