#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/shared/ITarget.h"

namespace Core::Scripts::Fight {
class IFightService;
}
class MonoSoldier;

// A destructible obstacle of a battlefield. A zombie that bumps into it turns on it unless its
// living target is strictly nearer; soldiers pressing against its side of greater depth, more
// than 1 unit beyond it, shelter there. It shakes when hit and falls once its health is below 0
// (exactly 0 still stands), which sends the zombies that attacked it to look for a soldier.
class MonoBarricade : public Engine::Component, public ITarget {
    ENGINE_COMPONENT(MonoBarricade)
public:
    // How far beyond the barricade, in depth, a soldier must touch it to shelter.
    static constexpr float ShelterDepth = 1.0f;
    static constexpr float ShakeDuration = 0.2f;

    MonoBarricade() = default;
    // A copy takes the designer's settings, not the original's state.
    MonoBarricade(const MonoBarricade& other)
        : Component(other), ITarget(other), health(other.health), child(other.child) {}

    // Designer-set.
    float health = 0.0f;
    Engine::Handle<Engine::SceneObject> child; // the visual part that shakes

    void VisitFields(Engine::FieldVisitor& fields) override;

    void Construct(Core::Scripts::Fight::IFightService& fightService) { _fightService = &fightService; }

    int Cost() const override { return _cost; }
    // A barricade has no lives to start.
    void Initialize(std::function<void(ECreatureType)> deadCallback, int level) override;
    void PerformDieInvoke() override;
    bool IsDead() const override { return _isDead; }
    Engine::Transform& transform() const override { return GetTransform(); }
    void Attack(int damage) override;
    Engine::LifeWatch Watch() const override { return Component::Watch(); }

    void OnFirstFrame() override { TakeLocalScale(); }
    void OnContactBegin(Engine::Collider& other) override;
    void OnContactStay(Engine::Collider& other) override;
    void OnContactEnd(Engine::Collider& other) override;

private:
    void TakeLocalScale();
    void Shake();
    // The component on the other body's object, or on the collider's own object without a body.
    template <class T>
    static T* OnOtherBody(Engine::Collider& other);
    bool Shelters(const MonoSoldier& soldier) const;

    bool _isDead = false;
    Engine::Vector3 _localScale = Engine::Vector3::One();
    bool _localScaleTaken = false;
    Core::Scripts::Fight::IFightService* _fightService = nullptr;
    int _cost = 0;
};
