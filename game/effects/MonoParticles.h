#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/shared/EParticles.h"
#include "game/shared/SerializablePair.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

// A pooled effect holder: one child object per effect kind, of which one is shown at a time.
class MonoParticles : public Engine::Component {
    ENGINE_COMPONENT(MonoParticles)
public:
    using ParticlesPair = SerializablePair<EParticles, Engine::Handle<Engine::SceneObject>>;

    // The designer's table: effect kind to the child object that plays it, one row per kind.
    std::vector<ParticlesPair> particlesPairs;

    void VisitFields(Engine::FieldVisitor& fields) override { fields.Field("particlesPairs", particlesPairs); }

    // Chooses the child effect of the kind and turns it upright whatever the holder's rotation.
    // Throws std::invalid_argument naming the holder for a duplicate row, a kind missing from
    // the table or a row that names no object.
    void SetParticle(EParticles particleType);
    // On: every child effect and the holder itself are switched off first, then the chosen one on
    // (the caller activates the holder). Off: the chosen one only. Needs a SetParticle first.
    void SetActive(bool value);
    // After `seconds` of real time (the game may be frozen meanwhile) switches everything off and
    // calls `callback`, unless the holder is destroyed first. Throws std::logic_error when the
    // holder is inactive, since the switch-off could then never happen.
    void Disable(float seconds, std::function<void()> callback);

    void OnDestroyed() override { _isDestroyed = true; }

private:
    Engine::Routine DisableAfter(float seconds, std::function<void()> callback);
    const std::map<EParticles, Engine::Handle<Engine::SceneObject>>& Particles();
    void Clear();

    bool _isDestroyed = false;
    // Built from particlesPairs on first use; holders are reused, so this happens once each.
    std::optional<std::map<EParticles, Engine::Handle<Engine::SceneObject>>> _particles;
    Engine::Handle<Engine::SceneObject> _particleInstance;
};
