#pragma once

#include "engine/scene/Component.h"
#include "game/shared/ITarget.h"

// The line the zombies walk to when no soldier is left. It cannot be hurt, and every zombie that
// enters its box-shaped trigger (switched on by the first zombie that chooses it) dies at once.
class MonoFinish : public Engine::Component, public ITarget {
    ENGINE_COMPONENT(MonoFinish)
public:
    static constexpr int InstantKill = 2147483647;

    int Cost() const override { return 0; }
    // Not part of the finish's life: both throw std::logic_error.
    void Initialize(std::function<void(ECreatureType)> deadCallback, int level) override;
    void PerformDieInvoke() override;
    bool IsDead() const override { return false; }
    Engine::Transform& transform() const override { return GetTransform(); }
    // Hurts nothing; writes "Invincibility" to the log.
    void Attack(int damage) override;
    Engine::LifeWatch Watch() const override { return Component::Watch(); }

    void OnTriggerEnter(Engine::Collider& other) override;
};
