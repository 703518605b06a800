#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/effects/IFxController.h"
#include "game/effects/ISoundService.h"
#include "game/shared/ITarget.h"
#include "game/spawning/IEnergyService.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Stand-ins for the services the fight uses but does not own.

// Remembers every effect asked for.
class RecordingFx final : public IFxController {
public:
    struct Request {
        EParticles particleType;
        Engine::Vector3 position;
        float disableTime;
    };
    void CreateParticle(EParticles particleType, Engine::Vector3 position, float disableTime) override {
        requests.push_back({particleType, position, disableTime});
    }
    std::vector<Request> requests;
};

// Counts the sounds asked for, and which clip each blow asked for.
class RecordingSound final : public ISoundService {
public:
    void PlaySpawnEffect() override { ++spawns; }
    void PlayAttackEffect(const std::shared_ptr<const Engine::AudioClip>& clip) override { attacks.push_back(clip); }
    void PlaySelectionEffect() override { ++selections; }

    int spawns = 0;
    std::vector<std::shared_ptr<const Engine::AudioClip>> attacks;
    int selections = 0;
};

// An energy budget clamped to its maximum, negative writes ignored.
class StandInEnergy final : public IEnergyService {
public:
    explicit StandInEnergy(int maxEnergy) : _max(maxEnergy), _energy(maxEnergy) {}
    void Reset() override { _energy = _max; }
    int Energy() const override { return _energy; }
    void SetEnergy(int value) override {
        if (value >= 0) {
            _energy = std::min(value, _max);
        }
    }

private:
    int _max;
    int _energy;
};

// The smallest fighter: dies at 0 health through the death path creatures use (callback, then
// the report), remembers every hit.
class DummyTarget final : public Engine::Component, public ITarget {
    ENGINE_COMPONENT(DummyTarget)
public:
    int Cost() const override { return cost; }
    void Initialize(std::function<void(ECreatureType)> deadCallback, int level) override {
        onDeath = std::move(deadCallback);
        (void)level;
        dead = false;
    }
    void PerformDieInvoke() override {
        if (onDeath) {
            onDeath(side);
        }
        if (report) {
            report(*this);
        }
    }
    bool IsDead() const override { return dead; }
    Engine::Transform& transform() const override { return GetTransform(); }
    void Attack(int damage) override {
        hits.push_back(damage);
        if (dead) {
            return;
        }
        health -= damage;
        if (health <= 0) {
            dead = true;
            PerformDieInvoke();
        }
    }
    Engine::LifeWatch Watch() const override { return Component::Watch(); }

    int cost = 0;
    long long health = 1;
    bool dead = false;
    ECreatureType side = ECreatureType::Zombies;
    std::vector<int> hits;
    std::function<void(ECreatureType)> onDeath;
    std::function<void(DummyTarget&)> report;
};
