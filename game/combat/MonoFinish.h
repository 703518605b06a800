#pragma once

#include "engine/scene/Component.h"
#include "game/shared/ITarget.h"

namespace Core::Scripts::Fight {
class IFightService;
}
class ISceneService;

// The line the zombies walk to when no soldier is left. It cannot be hurt, and every zombie that
// enters its box-shaped trigger (switched on by the first zombie that chooses it) dies at once,
// but only while no soldier lives: the trigger is switched off again whenever a level is put in
// place, and a zombie still chasing a soldier is never killed by it.
class MonoFinish : public Engine::Component, public ITarget {
    ENGINE_COMPONENT(MonoFinish)
public:
    static constexpr int InstantKill = 2147483647;

    MonoFinish() = default;
    MonoFinish(const MonoFinish& other) : Component(other), ITarget(other) {}

    void Construct(Core::Scripts::Fight::IFightService& fightService, ISceneService& sceneService);
    // Switches the trigger off until a zombie with no soldier left chooses the finish again.
    void Disarm();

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

private:
    bool SoldierAlive() const;

    Core::Scripts::Fight::IFightService* _fightService = nullptr;
};
