/*
 * Runs a creature's life as a loop of steering and striking. Initialize resets the state and
 * starts SkipFrame, which opens the gate _isInitialized at the end of the frame; OnFrame then
 * steers toward Target and calls OnReached on arrival. That starts AttackRoutine, which only arms
 * one blow per cooldown, while PerformAttackToTarget spends it. PerformReagre breaks into this at
 * any point, stopping the routines and steering afresh. Construct must come before Initialize,
 * which applies the layer index found there.
 */
#include "game/combat/MonoEntity.h"

#include "engine/platform/Log.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/AbilityBase.h"
#include "game/combat/IFightService.h"
#include "game/combat/MonoEffectController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Core::Scripts::Entities {

namespace {

// Callers compute in long long and narrow here, so big values stop at the int limits instead of
// wrapping: level 3 with a base of 1000000000 gives 2147483647.
int Saturate(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string Describe(const ITarget* target) {
    return target != nullptr ? '"' + target->transform().Object().Path() + '"' : std::string("none");
}

} // namespace

// Whatever is not listed takes its member initialiser, so a copy starts dead, at level 0 and
// without a fight service, and needs its own Construct and Initialize.
MonoEntity::MonoEntity(const MonoEntity& other)
    : Component(other), ITarget(other), navAgent(other.navAgent), entityStats(other.entityStats),
      physicsBody(other.physicsBody), test(other.test) {}

MonoEntity::~MonoEntity() = default;

void MonoEntity::VisitFields(Engine::FieldVisitor& fields) {
    fields.Required("navAgent", navAgent);
    fields.Required("entityStats", entityStats);
    fields.Field("physicsBody", physicsBody);
    fields.Field("test", test);
}

void MonoEntity::Construct(Core::Scripts::Fight::IFightService& fightService) {
    FightService = &fightService;
    _layerMask = App().Layers().NameToLayer("Unit");
    if (_layerMask < 0) {
        throw std::invalid_argument(std::string(TypeName()) + " on \"" + Object().Path() +
                                    R"(": the layer table has no layer named "Unit")");
    }
    // Without a seed of its own, each instance would draw the same sequence in RandomRange.
    std::random_device seed;
    _random.seed(seed());
}

void MonoEntity::Initialize(std::function<void(ECreatureType)> callback, int level) {
    // The calls that can reject the settings or the level come first, so a throw from them leaves
    // the fields of the previous life as they were.
    const EntityStats& stats = Stats();
    Engine::NavAgent& agent = Agent();
    ShowLevelModel(level);
    Object().SetLayer(_layerMask);
    _level = level;

    Target.Reset();
    _isDead = false;
    ++_lives;
    _blowArmed = false;
    _readyTime = 0.0f;
    Damage = Saturate(static_cast<long long>(level) * stats.BaseDamage);
    Cooldown = stats.BaseCooldown;
    _isInitialized = false;
    // An empty callback becomes one that does nothing, so OnComplete can be called without a
    // check.
    OnComplete = callback ? std::move(callback) : [](ECreatureType) {};
    _health = Saturate(static_cast<long long>(level) * stats.BaseMaxHealth);

    agent.stoppingDistance = stats.BaseRange;
    // Speed grows with the level, as damage and health do: a BaseSpeed of 2 gives 6 at level 3.
    // Range and cooldown stay the same at every level.
    agent.speed = stats.BaseSpeed * static_cast<float>(level);
    agent.SetStopped(false);

    StartSkipFrame();
    Ability = std::make_unique<Core::Scripts::Ability::AbilityBase>(Damage);
}

void MonoEntity::Attack(int acceptedDamage) {
    if (_isDead) {
        return;
    }
    _health = Saturate(static_cast<long long>(_health) - acceptedDamage);
    EffectController->PerformDamageEffect();
    if (_health <= 0) {
        // The flag goes up before PerformDieInvoke, so a further hit from inside it is ignored.
        // Stopping the routines ends the attack loop and any SkipFrame still waiting.
        _isDead = true;
        StopAllRoutines();
        PerformDieInvoke();
        Animator->Rebind();
    }
}

void MonoEntity::PerformReagre(ITarget& target) {
    // Offering the current target again changes nothing, so a running attack loop is not restarted
    // by repeated contacts.
    if (Target == &target) {
        return;
    }
    // With no target yet, the offered one is taken at once. The comparison below then measures it
    // against itself, finds it not strictly nearer and goes on to the switch.
    if (!Target) {
        Target = Engine::Handle<ITarget>(&target);
    }
    const Engine::Vector3 here = GetTransform().Position();
    const float toOffered = Engine::Vector3::Distance(here, target.transform().Position());
    // A living target at distance 3 is kept against an offer at 5; at equal distances the offer
    // wins.
    if (!Target->IsDead() && Engine::Vector3::Distance(here, Target->transform().Position()) < toOffered) {
        return;
    }

    Target = Engine::Handle<ITarget>(&target);
    Engine::NavAgent& agent = Agent();
    agent.SetDestination(target.transform().Position());
    if (toOffered > agent.stoppingDistance) {
        Animator->SetBool(Run, true);
    }
    // Closes the gate in OnFrame, so arrival is not judged before SkipFrame reopens it.
    _isInitialized = false;
    agent.SetStopped(false);
    // Must precede StartSkipFrame: the other way round it would stop the new routine too, and
    // steering would not resume.
    StopAllRoutines();
    StartSkipFrame();
    // The handle is captured by value, so the loop started on arrival stays bound to this target.
    OnReached = [this, reached = Target] { StartRoutine(AttackRoutine(reached)); };
}

void MonoEntity::PerformAttackToTarget() {
    ITarget* target = Target.Get();
    // After a switch from A to B, _attackTarget is still A until a cycle against B begins, so a
    // late animation event from the swing at A does nothing.
    if (target == nullptr || _attackTarget != Target || target->IsDead() || !_blowArmed) {
        return;
    }
    _blowArmed = false;
    ++_blows;
    _lastBlowTime = SceneTime();
    Ability->ApplyDamage(*target);
}

void MonoEntity::RequireLevelModels(int highestLevel) const {
    if (static_cast<long long>(Object().ChildCount()) < highestLevel) {
        throw std::invalid_argument(std::string(TypeName()) + " on \"" + Object().Path() +
                                    "\": child models per level: " + std::to_string(Object().ChildCount()) +
                                    " children, but level " + std::to_string(highestLevel) + " needs " +
                                    std::to_string(highestLevel));
    }
}

void MonoEntity::OnFrame() {
    if (test) {
        App().GetLog().Debug(Object().Path() + " target: " + Describe(Target.Get()));
    }
    ITarget* target = Target.Get();
    if (!_isInitialized || target == nullptr) {
        return;
    }
    Engine::NavAgent& agent = Agent();
    // A stopped agent has already arrived, so OnReached runs once per approach and not on every
    // frame spent in range.
    if (agent.IsStopped()) {
        return;
    }
    if (agent.RemainingDistance() <= agent.stoppingDistance + ReachTolerance) {
        agent.SetStopped(true);
        OnReached();
        return;
    }
    // The target may move, so the destination is renewed each frame until arrival.
    agent.SetDestination(target->transform().Position());
}

Engine::Routine MonoEntity::SkipFrame() {
    co_await Engine::WaitForEndOfFrame{};
    _isInitialized = true;
}

void MonoEntity::StartSkipFrame() { StartRoutine("SkipFrame", SkipFrame()); }

Core::Scripts::Fight::IFightService& MonoEntity::Fight() const {
    if (FightService == nullptr) {
        throw std::logic_error(std::string(TypeName()) + " on \"" + Object().Path() +
                               "\": used before Construct gave it the fight service");
    }
    return *FightService;
}

const EntityStats& MonoEntity::Stats() const {
    if (!entityStats) {
        throw std::invalid_argument(std::string(TypeName()) + " on \"" + Object().Path() +
                                    "\": entityStats is not set");
    }
    const EntityStats& stats = *entityStats;
    const std::pair<const char*, float> distances[] = {
        {"BaseSpeed", stats.BaseSpeed}, {"BaseRange", stats.BaseRange}, {"BaseCooldown", stats.BaseCooldown}};
    for (const auto& [field, value] : distances) {
        // The negated comparison also catches NaN, for which every ordered comparison is false;
        // infinity would pass it and needs its own test.
        if (!(value >= 0.0f) || std::isinf(value)) {
            throw std::invalid_argument(std::string(TypeName()) + " on \"" + Object().Path() + "\": entityStats." +
                                        field + " " + std::to_string(value) + " must be a finite number, zero or more");
        }
    }
    return stats;
}

Engine::NavAgent& MonoEntity::Agent() const {
    if (!navAgent) {
        throw std::invalid_argument(std::string(TypeName()) + " on \"" + Object().Path() + "\": navAgent is not set");
    }
    return *navAgent;
}

// Only active children are searched, so the level's model must be shown before this runs.
void MonoEntity::FindModelParts() {
    Animator = Object().GetComponentInChildren<Engine::AnimationController>();
    EffectController = Object().GetComponentInChildren<MonoEffectController>();
    if (!Animator || !EffectController) {
        throw std::invalid_argument(std::string(TypeName()) + " on \"" + Object().Path() + "\": no " +
                                    (!Animator ? "AnimationController" : "MonoEffectController") +
                                    " on the creature or its active children");
    }
}

float MonoEntity::RandomRange(float min, float max) { return std::uniform_real_distribution<float>(min, max)(_random); }

// The exchange returns the old value: the first call sees false and answers true, later calls
// answer false.
bool MonoEntity::FirstSubscription() { return !std::exchange(_subscribed, true); }

Engine::Routine MonoEntity::AttackRoutine(Engine::Handle<ITarget> target) {
    Agent().SetStopped(true);
    // What is left of the last cycle's cooldown: a loop restarted by a target switch never
    // strikes sooner than Cooldown after the previous cycle.
    if (const float left = _readyTime - SceneTime(); left > 0.0f) {
        co_await Engine::WaitForSeconds(left);
    }
    while (true) {
        const ITarget* current = target.Get();
        // Checked at the start of each cycle, since the target may die or vanish during the wait.
        // Clearing Target leaves OnFrame idle until a new one is set.
        if (current == nullptr || current->IsDead()) {
            Target.Reset();
            _attackTarget.Reset();
            co_return;
        }
        _attackTarget = target;
        // Arming sets a flag and does not count up, so a blow the animation never delivered is not
        // added to the next cycle.
        _blowArmed = true;
        _readyTime = SceneTime() + Cooldown;
        ResetIdle();
        Animator->SetBool(Run, false);
        Face(*current);
        co_await Engine::WaitForSeconds(Cooldown);
    }
}

float MonoEntity::SceneTime() const { return App().GetTime().SinceSceneStart(); }

void MonoEntity::ShowLevelModel(int level) {
    const long long models = static_cast<long long>(Object().ChildCount());
    // Checked before the cast below, where level 0 would wrap to a huge index. With 3 models,
    // levels 1 to 3 map to children 0 to 2.
    if (level < 1 || level > models) {
        throw std::out_of_range("level: " + std::to_string(level) + " for " + std::string(TypeName()) + " on \"" +
                                Object().Path() + "\", whose child models per level cover levels 1 to " +
                                std::to_string(models));
    }
    // Every other model goes: a pooled creature may come back at any level, lower ones included.
    const auto index = static_cast<std::size_t>(level - 1);
    for (std::size_t child = 0; child < Object().ChildCount(); ++child) {
        Object().GetChild(child).SetActive(child == index);
    }
}

// Turns about the vertical axis only, so that a target standing higher or lower does not tilt it.
void MonoEntity::Face(const ITarget& target) {
    Engine::Transform& self = GetTransform();
    Engine::Vector3 point = target.transform().Position();
    point.y = self.Position().y;
    self.LookAt(point);
}

} // namespace Core::Scripts::Entities
