#pragma once

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimatorParameterId.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/shared/ECreatureType.h"
#include "game/shared/EntityStats.h"
#include "game/shared/IAbility.h"
#include "game/shared/ITarget.h"

#include <functional>
#include <memory>
#include <random>

class MonoEffectController;

namespace Core::Scripts::Fight {
class IFightService;
}

namespace Core::Scripts::Entities {

// What every creature shares: stats scaled by its upgrade level, steering toward its target, the
// attack loop once the target is reached, taking damage and reporting its death. Creatures live in
// pools: the same instance is initialised afresh for each life and handed back by the death
// callback it was given. Blows land only when the attack animation calls PerformAttackToTarget.
class MonoEntity : public Engine::Component, public ITarget {
public:
    // The animation bool that is true while the creature walks toward a target.
    static inline const Engine::AnimatorParameterId Run{"Run"};
    // The agent comes to rest within a hair of its stopping distance; that counts as reached.
    static constexpr float ReachTolerance = 1e-4f;

    // A creature that was never initialised counts as dead.
    MonoEntity() = default;
    // A copy (a pool instance) takes the designer's settings and nothing of the original's life.
    MonoEntity(const MonoEntity& other);
    MonoEntity& operator=(const MonoEntity&) = delete;
    ~MonoEntity() override;

    // Designer-set.
    Engine::Handle<Engine::NavAgent> navAgent;
    std::shared_ptr<const EntityStats> entityStats;
    Engine::Handle<Engine::PhysicsBody> physicsBody;
    bool test = false; // writes the current target to the log every frame

    void VisitFields(Engine::FieldVisitor& fields) override;

    // Throws std::invalid_argument naming the object when the layer "Unit" does not exist.
    void Construct(Core::Scripts::Fight::IFightService& fightService);

    // Shows the model of `level` (child level - 1, hiding every other child), puts the creature on
    // the layer "Unit", gives it the level's stats and a plain ability, and starts steering at the
    // end of the frame. Throws std::out_of_range naming "level" for a level below 1 or above the
    // number of child models, and std::invalid_argument naming the field when entityStats or
    // navAgent is missing or a stat is negative.
    void Initialize(std::function<void(ECreatureType)> callback, int level) override;
    bool IsDead() const final { return _isDead; }
    // The upgrade level of the last Initialize; 0 before the first.
    int Level() const { return _level; }
    Engine::Transform& transform() const final { return GetTransform(); }
    void Attack(int acceptedDamage) override;
    Engine::LifeWatch Watch() const final { return Component::Watch(); }

    // Offers a target: the creature switches to it unless its current target lives and is
    // strictly nearer. A switch stops every routine and steers again from the end of the frame.
    void PerformReagre(ITarget& target);
    // The blow of the current attack cycle, called by the attack animation: it lands only on the
    // target the cycle was started against, while that target is still the current one and lives,
    // and only once per cycle, however often the clip calls it.
    void PerformAttackToTarget();

    // Throws std::invalid_argument naming the object when it has fewer child models than
    // `highestLevel`; for checking a template against the highest level it can be given.
    void RequireLevelModels(int highestLevel) const;

    // Steering toward the current target; see ReachTolerance.
    void OnFrame() override;

    ITarget* GetTarget() const { return Target.Get(); }
    ITarget* GetAttackTarget() const { return _attackTarget.Get(); }
    int GetHealth() const { return _health; }
    int GetDamage() const { return Damage; }
    float GetCooldown() const { return Cooldown; }
    const IAbility* GetAbility() const { return Ability.get(); }
    bool IsInitialized() const { return _isInitialized; }
    // Blows dealt over every life, and the scene time of the last one; for the world-rules monitor.
    long long Blows() const { return _blows; }
    float LastBlowTime() const { return _lastBlowTime; }
    // Lives started so far: a pooled instance is a new creature at each Initialize.
    int Lives() const { return _lives; }
    int UnitLayer() const { return _layerMask; }

protected:
    // Called at every cycle of the attack loop.
    virtual void ResetIdle() {}
    // The side's way of choosing a target.
    virtual void RequestNewTarget() = 0;

    // Enables steering at the end of the current frame.
    Engine::Routine SkipFrame();
    void StartSkipFrame();
    // Throws std::logic_error naming the object when Construct has not run.
    Core::Scripts::Fight::IFightService& Fight() const;
    const EntityStats& Stats() const;
    Engine::NavAgent& Agent() const;
    // Finds the first animation controller and effect controller on the creature or its active
    // children; throws std::invalid_argument naming the object when either is missing.
    void FindModelParts();
    float RandomRange(float min, float max);
    // Subscribes once per pooled instance: the handlers only ever return early on later lives.
    bool FirstSubscription();

    Engine::Handle<Engine::AnimationController> Animator;
    Engine::Handle<MonoEffectController> EffectController;
    int Damage = 0;
    float Cooldown = 0.0f;
    std::function<void(ECreatureType)> OnComplete = [](ECreatureType) {};
    std::function<void()> OnReached = [] {};
    Core::Scripts::Fight::IFightService* FightService = nullptr;
    std::unique_ptr<IAbility> Ability;
    Engine::Handle<ITarget> Target;

private:
    Engine::Routine AttackRoutine(Engine::Handle<ITarget> target);
    float SceneTime() const;
    void ShowLevelModel(int level);
    void Face(const ITarget& target);

    int _health = 0;
    bool _isDead = true;
    int _level = 0;
    int _layerMask = 0; // the index of the layer "Unit"
    Engine::Handle<ITarget> _attackTarget;
    bool _isInitialized = false;
    bool _subscribed = false;
    bool _blowArmed = false; // the current cycle's one blow is still to come
    float _readyTime = 0.0f; // scene time from which the next attack cycle may start
    long long _blows = 0;
    float _lastBlowTime = 0.0f;
    int _lives = 0;
    std::minstd_rand _random;
};

} // namespace Core::Scripts::Entities
