/*
 * Builds a complete small battlefield for the combat tests and gives them short ways to fill and
 * observe it. LoadBattlefield runs Build, which creates the objects and creature templates first
 * and then binds the services and pools that refer to them, and afterwards caches pointers to the
 * ones tests use most. From there a test spawns creatures or dummy targets, lets frames or seconds
 * pass, and reads hits, energy, sounds or the result panel. Everything but Build's helpers relies
 * on that load having happened, since the cached pointers start out null.
 */
#pragma once

#include "StandIns.h"

#include "engine/scene/SceneFixture.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/FightManager.h"
#include "game/combat/MonoAnimatorHelper.h"
#include "game/combat/MonoBarricade.h"
#include "game/combat/MonoEffectController.h"
#include "game/combat/MonoFinish.h"
#include "game/combat/MonoMeleeSoldier.h"
#include "game/combat/MonoMeleeZombie.h"
#include "game/combat/MonoMutantZombie.h"
#include "game/combat/MonoRangeSoldier.h"
#include "game/combat/MonoRangeZombie.h"
#include "game/combat/SkinnedMeshRenderer.h"
#include "game/economy/MonoResultPanel.h"
#include "game/economy/ShopDto.h"
#include "game/economy/StoreController.h"
#include "game/level/ISceneService.h"
#include "game/spawning/EnergyTextTemplate.h"
#include "game/spawning/EnergyView.h"
#include "game/spawning/MonoDrawerController.h"
#include "game/spawning/MonoEnergyText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using Core::Scripts::Entities::MonoEntity;
using Core::Scripts::Fight::FightManager;
using Core::Scripts::Fight::IFightManagerService;
using Core::Scripts::Fight::IFightService;

// Runs `once` at the next fixed step, before any component's frame step of that frame (as a
// contact or trigger callback would).
class FixedStepHook : public Engine::SceneSystem {
public:
    explicit FixedStepHook(Engine::Scene& scene) { (void)scene; }
    void FixedStep(float fixedDelta) override {
        (void)fixedDelta;
        if (once) {
            // The function is moved out and the slot emptied before the call, so the callback may
            // set a new `once` without destroying itself while running. The new one then waits for
            // the next fixed step.
            auto call = std::move(once);
            once = {};
            call();
        }
    }
    std::function<void()> once;
};

// The first of three levels, for the result panel.
class StandInSceneService final : public ISceneService {
public:
    // The event belongs to this object, so tests that need a level change can raise it through the
    // same reference that subscribers use.
    Engine::Event& OnLevelChanged() override { return _onLevelChanged; }
    int LevelToUi() const override { return 1; }
    int LevelsLenght() const override { return 3; }
    void PerformSceneTransition() override {}

private:
    Engine::Event _onLevelChanged;
};

// The message of the E that `call` throws, or "no error".
template <class E>
std::string ErrorText(const std::function<void()>& call) {
    // Only errors of type E, or derived from it, are turned into text. Anything else passes
    // through and fails the test, so a wrong exception type is not mistaken for "no error".
    try {
        call();
    } catch (const E& error) {
        return error.what();
    }
    return "no error";
}

namespace CombatData {

// Returns the numbers as shared, read-only data: one set of stats serves all creatures made from a
// template, so a test can't change one creature's stats through this pointer.
inline std::shared_ptr<const EntityStats> Stats(int cost, int damage, int health, float speed, float range,
                                                float cooldown) {
    auto stats = std::make_shared<EntityStats>();
    stats->Cost = cost;
    stats->BaseDamage = damage;
    stats->BaseMaxHealth = health;
    stats->BaseSpeed = speed;
    stats->BaseRange = range;
    stats->BaseCooldown = cooldown;
    return stats;
}

// Idle, Run (sped up by "RunMultiplier") and Attack, whose clip calls the blow half-way through.
// Setting "Run" leaves Idle and Attack for Run; clearing it leaves Run for Attack. Zombies strike
// with a looping attack; soldiers restart theirs at every cycle of the attack loop.
inline std::shared_ptr<const Engine::AnimatorController> CreatureController(bool attackLoops) {
    // Takes its arguments by value and moves them into the clip, then hands it out as const, as
    // states share clips without changing them.
    auto clip = [](std::string name, float length, bool loop, std::vector<Engine::AnimationEvent> events) {
        auto made = std::make_shared<Engine::AnimationClip>();
        made->name = std::move(name);
        made->length = length;
        made->loop = loop;
        made->events = std::move(events);
        return std::shared_ptr<const Engine::AnimationClip>(made);
    };
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = attackLoops ? "ZombieAnimator" : "SoldierAnimator";
    // "Run" starts out false and the multiplier at 1, so a fresh creature stays in Idle and would
    // run at normal animation speed.
    controller->parameters = {{"Run", Engine::AnimatorParameterType::Bool, false, 0.0f},
                              {"RunMultiplier", Engine::AnimatorParameterType::Float, false, 1.0f}};
    // The attack lasts 0.5 s with its event at 0.25 s. Looping, it strikes at 0.25, 0.75 and 1.25
    // s after it starts; without looping it strikes once and waits to be started again. Tests that
    // count blows depend on these times.
    controller->states = {
        {"Idle", clip("Idle", 1.0f, true, {}), 1.0f, ""},
        {"Run", clip("Run", 0.5f, true, {}), 1.0f, "RunMultiplier"},
        {"Attack", clip("Attack", 0.5f, attackLoops, {{0.25f, "PerformAttackTrigger"}}), 1.0f, ""},
    };
    controller->initialState = "Idle";
    auto when = [](std::string from, std::string to, bool run) {
        Engine::AnimatorTransition transition;
        transition.from = std::move(from);
        transition.to = std::move(to);
        transition.conditions = {{"Run", run}};
        return transition;
    };
    // There is no direct way from Idle to Attack. A creature that has never run must have "Run"
    // set and later cleared: Idle to Run, then Run to Attack.
    controller->transitions = {when("Idle", "Run", true), when("Run", "Attack", false), when("Attack", "Run", true)};
    return controller;
}

inline std::shared_ptr<const Material> MaterialOf(std::string name, Engine::Color color) {
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    material->color = color;
    return material;
}

// A creature template as designers make one: the creature with its agent, body and collider on
// the root, and one inactive model child per level carrying the animation controller, the
// animation bridge, the renderer and the effect controller.
template <class T>
std::unique_ptr<Engine::SceneObject>
CreatureTemplate(const std::string& name, const std::shared_ptr<const EntityStats>& stats, int levels,
                 const std::shared_ptr<const Engine::AnimatorController>& controller,
                 const std::shared_ptr<const Engine::AudioClip>& clip,
                 const std::vector<std::shared_ptr<const Material>>& materials) {
    // Returned by unique_ptr so that the scene can adopt it as a template. The component pointers
    // set below stay valid through that move, because only the pointer changes hands and not the
    // object.
    auto root = std::make_unique<Engine::SceneObject>(name);
    T& creature = root->AddComponent<T>();
    auto& agent = root->AddComponent<Engine::NavAgent>();
    agent.radius = 0.4f;
    auto& body = root->AddComponent<Engine::PhysicsBody>();
    root->AddComponent<Engine::SphereCollider>().radius = 0.4f;
    // The creature's links are filled in by hand here, the way serialized references would be.
    // They must point at components of this same root.
    creature.navAgent = &agent;
    creature.physicsBody = &body;
    creature.entityStats = stats;
    // Levels count from 1 and the children are created in that order, so level 1 is child 0 and
    // level 3 is child 2. The fixture's Model() looks them up by that position; another child
    // created before this loop would shift them.
    for (int level = 1; level <= levels; ++level) {
        Engine::SceneObject& model = root->CreateChild("Level" + std::to_string(level));
        // All models start hidden, which leaves it to the creature to show the one for its level
        // when it is initialised.
        model.SetActive(false);
        model.AddComponent<Engine::AnimationController>(controller);
        auto& helper = model.AddComponent<MonoAnimatorHelper>();
        // The animation event fires on the model child while the creature sits on the root, so the
        // bridge needs this link to pass the blow up.
        helper.selfEntity = &creature;
        helper.audioClip = clip;
        auto& renderer = model.AddComponent<SkinnedMeshRenderer>();
        renderer.sharedMaterials = materials;
        model.AddComponent<MonoEffectController>().meshRenderer = &renderer;
    }
    return root;
}

} // namespace CombatData

// A flat battlefield: zombies come from small depths, soldiers stand around depth 10, the finish
// lies behind them at depth 20 with its trigger switched off, and the result panel is hidden.
// Services are wired by the scene's container as the game's installers do, with stand-ins for
// energy, effects, sound and the level sequence; the panel pays into a store on the fixture's
// save store, starting at 0 coins. Creature pools start with two instances each.
class CombatFixture : public testing::Test {
protected:
    // The energy service starts from this value, so tests can write their expectations relative to
    // it rather than to a bare 10.
    static constexpr int MaxEnergy = 10;
    static constexpr float FinishDepth = 20.0f;
    static constexpr int ModelLevels = 3;

    // Zombies: cost 3, 10 damage, 30 health, speed 4, reach 1.2, a cycle every 0.5 s.
    std::shared_ptr<const EntityStats> zombieStats = CombatData::Stats(3, 10, 30, 4.0f, 1.2f, 0.5f);
    // Soldiers: worth 10 coins, 5 damage, 20 health, speed 2, reach 1.2, a cycle every second.
    std::shared_ptr<const EntityStats> soldierStats = CombatData::Stats(10, 5, 20, 2.0f, 1.2f, 1.0f);
    // The two clips differ in name, so a recorded sound can be traced to the side that made it.
    std::shared_ptr<const Engine::AudioClip> zombieClip = std::make_shared<Engine::AudioClip>("ZombieBite", 0.3f);
    std::shared_ptr<const Engine::AudioClip> soldierClip = std::make_shared<Engine::AudioClip>("SoldierShot", 0.3f);
    std::vector<std::shared_ptr<const Material>> materials = {
        CombatData::MaterialOf("Skin", {0.2f, 0.6f, 0.2f, 1.0f}),
        CombatData::MaterialOf("Cloth", {0.3f, 0.1f, 0.1f, 1.0f})};

    // Scenes built by a test may add objects of their own.
    void LoadBattlefield(const std::function<void(Engine::Scene&)>& extra = {}, bool withFinish = true) {
        // The callback copies `extra`, so it does not depend on the caller's temporary function
        // staying alive while the scene is being built.
        scene =
            &fixture.Load([this, extra, withFinish](Engine::Scene& s) { Build(s, extra, withFinish); }, "Battlefield");
        // Resolved after the load, once Build has bound the services. A further call to
        // LoadBattlefield replaces all of these pointers; those a test copied from the earlier
        // scene should not be used after it.
        fight = &scene->Container().Resolve<FightManager>();
        energy = &scene->Container().Resolve<StandInEnergy>();
        fx = &scene->Container().Resolve<RecordingFx>();
        sound = &scene->Container().Resolve<RecordingSound>();
        // The flag widens the search to inactive objects; Build leaves the panel hidden, and a
        // plain search would miss it.
        panel = scene->FindComponent<MonoResultPanel>(true);
        // Stays null when the battlefield was loaded without a finish, so FinishTriggerOn() must
        // not be called in such a test.
        finish = scene->FindComponent<MonoFinish>();
        hook = &scene->System<FixedStepHook>();
    }

    template <class T>
    Engine::ObjectPool<T>& Pool() {
        // Each creature type has a pool of its own, bound in Build. Asking for a type that has no
        // binding there can't work.
        return scene->Container().Resolve<Engine::ObjectPool<T>>();
    }

    // Places, activates, initialises and registers a pooled creature as the spawner does; its
    // death callback hands it back to its pool.
    template <class T>
    T& Spawn(Engine::Vector3 position, int level = 1) {
        Engine::ObjectPool<T>& pool = Pool<T>();
        T& creature = pool.Spawn();
        // The position is set before activation, so the creature doesn't come alive for a moment
        // at the place where it last died or was created.
        creature.GetTransform().SetPosition(position);
        creature.Object().SetActive(true);
        creature.Initialize(
            [&pool, &creature](ECreatureType) {
                // Switched off before it goes back, so an idle instance in the pool does not move,
                // collide or get found as a target.
                creature.Object().SetActive(false);
                pool.Despawn(creature);
            },
            level);
        // Decided at compile time, as only one of the two calls fits the type: whatever derives
        // from MonoSoldier joins the soldiers, everything else the zombies. Registration comes
        // last, so the fight manager receives a creature that is already placed and initialised.
        if constexpr (std::is_base_of_v<MonoSoldier, T>) {
            fight->AddSoldier(creature);
        } else {
            fight->AddZombie(creature);
        }
        return creature;
    }
    MonoMeleeZombie& Zombie(Engine::Vector3 position, int level = 1) { return Spawn<MonoMeleeZombie>(position, level); }
    MonoMeleeSoldier& Soldier(Engine::Vector3 position, int level = 1) {
        return Spawn<MonoMeleeSoldier>(position, level);
    }

    // A standing target that is not registered anywhere.
    DummyTarget& Dummy(Engine::Vector3 position, const std::string& name = "Dummy") {
        // Created straight in the scene and unknown to the fight manager and the pools, so it is
        // neither counted in the fight nor handed back after its death.
        Engine::SceneObject& object = scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<DummyTarget>();
    }

    static Engine::SceneObject& Model(const MonoEntity& creature, int level) {
        // Level 1 maps to child 0. Level 0 would turn into a huge index through the cast, so pass
        // levels from 1 to ModelLevels only.
        return creature.Object().GetChild(static_cast<std::size_t>(level - 1));
    }
    static Engine::AnimationController& Animator(const MonoEntity& creature, int level = 1) {
        return *Model(creature, level).GetComponent<Engine::AnimationController>();
    }
    static MonoEffectController& Effects(const MonoEntity& creature, int level = 1) {
        return *Model(creature, level).GetComponent<MonoEffectController>();
    }
    static Engine::NavAgent& Agent(const MonoEntity& creature) { return *creature.navAgent; }
    // Reads the collider's enabled flag. Build switches it off, so true means that the game has
    // armed the finish since then.
    bool FinishTriggerOn() const { return finish->Object().GetComponent<Engine::BoxCollider>()->Enabled(); }

    // What the player sees of the result panel.
    bool PanelShown() const { return panel->Object().ActiveSelf(); }
    // Returns the label's text even while the panel is hidden; combine it with PanelShown() to
    // know whether the player can see it.
    const std::string& ResultText() const { return panel->result->text; }
    const std::string& EarnedText() const { return panel->earned->text; }
    // Builds the exact text expected in the earned label: for 10 coins it ends in "+10". The
    // sprite part is included because the tests compare the whole string.
    static std::string Earned(int coins) { return "<sprite name=coinChapter> +" + std::to_string(coins); }
    // Asks the store rather than the panel's label, so a test can check that the coins shown were
    // also paid.
    std::int32_t Coins() { return scene->Container().Resolve<StoreController>().Money(); }
    static constexpr std::string_view Won = "你赢了";
    static constexpr std::string_view Lost = "你输了";

    void Frames(int count) { fixture.Frames(count); }
    // Runs the driver for a span of game time, for tests that think in cooldowns and walking
    // times; Frames() suits those that care about single steps.
    void Seconds(float seconds) { fixture.driver.RunSeconds(seconds); }

    // Holds the loaded scene that all the pointers below refer to; they own nothing.
    SceneFixture fixture;
    Engine::Scene* scene = nullptr;
    FightManager* fight = nullptr;
    StandInEnergy* energy = nullptr;
    RecordingFx* fx = nullptr;
    RecordingSound* sound = nullptr;
    MonoResultPanel* panel = nullptr;
    MonoFinish* finish = nullptr;
    FixedStepHook* hook = nullptr;

private:
    void Build(Engine::Scene& s, const std::function<void(Engine::Scene&)>& extra, bool withFinish) {
        Engine::SceneObject& eye = s.CreateObject("Main Camera");
        // The tag is what marks this camera as the main one. It is placed above and behind the
        // field.
        eye.SetTag(std::string(Engine::Camera::MainCameraTag));
        eye.AddComponent<Engine::Camera>();
        eye.GetTransform().SetPosition({0.0f, 20.0f, -10.0f});
        Engine::Canvas& canvas = s.CreateObject("Overlay").AddComponent<Engine::Canvas>();

        if (withFinish) {
            // Created only on request, so that tests can cover a level without a finish line.
            Engine::SceneObject& line = s.CreateObject("Finish");
            line.GetTransform().SetPosition({0.0f, 0.0f, FinishDepth});
            auto& trigger = line.AddComponent<Engine::BoxCollider>();
            trigger.isTrigger = true;
            // 40 units wide, far wider than a barricade's 6, so that creatures walking off to one
            // side still cross it.
            trigger.size = {40.0f, 2.0f, 2.0f};
            trigger.SetEnabled(false);
            line.AddComponent<MonoFinish>();
        }
        // Made ahead of the bindings, because the container is later given this existing panel
        // instead of building one.
        MonoResultPanel& resultPanel = ResultPanel(s, canvas);

        const Engine::SceneObject& textTemplate = s.AdoptTemplate(MakeEnergyTextTemplate());
        // One controller per side, shared by all templates of that side. They differ in whether
        // the attack loops, and in the name.
        const auto zombieAnimator = CombatData::CreatureController(true);
        const auto soldierAnimator = CombatData::CreatureController(false);
        using CombatData::CreatureTemplate;
        const Engine::SceneObject& melee = s.AdoptTemplate(CreatureTemplate<MonoMeleeZombie>(
            "MeleeZombie", zombieStats, ModelLevels, zombieAnimator, zombieClip, materials));
        const Engine::SceneObject& range = s.AdoptTemplate(CreatureTemplate<MonoRangeZombie>(
            "RangeZombie", zombieStats, ModelLevels, zombieAnimator, zombieClip, materials));
        const Engine::SceneObject& mutant = s.AdoptTemplate(CreatureTemplate<MonoMutantZombie>(
            "MutantZombie", zombieStats, ModelLevels, zombieAnimator, zombieClip, materials));
        const Engine::SceneObject& meleeSoldier = s.AdoptTemplate(CreatureTemplate<MonoMeleeSoldier>(
            "MeleeSoldier", soldierStats, ModelLevels, soldierAnimator, soldierClip, materials));
        const Engine::SceneObject& rangeSoldier = s.AdoptTemplate(CreatureTemplate<MonoRangeSoldier>(
            "RangeSoldier", soldierStats, ModelLevels, soldierAnimator, soldierClip, materials));
        // Done before the pools are bound, so the range templates already carry their projectiles
        // and bullet when instances are made from them.
        ArmRangeCreatures(s, range, rangeSoldier);

        Engine::ServiceContainer& c = s.Container();
        // Bound under the interface for the game's code and under its own type for the fixture;
        // both lead to the same object, so tests observe exactly what the game used.
        c.Bind<StandInEnergy>([](Engine::ServiceContainer&) { return std::make_unique<StandInEnergy>(MaxEnergy); })
            .As<IEnergyService>()
            .AsSelf();
        c.Bind<RecordingFx>([](Engine::ServiceContainer&) { return std::make_unique<RecordingFx>(); })
            .As<IFxController>()
            .AsSelf();
        c.Bind<RecordingSound>([](Engine::ServiceContainer&) { return std::make_unique<RecordingSound>(); })
            .As<ISoundService>()
            .AsSelf();
        Engine::BindPool<MonoEnergyText>(c, s, textTemplate, 1, "EnergyTextPool");
        // The factories below run later than this function, so they copy plain pointers instead of
        // capturing Build's parameters and locals by reference. The canvas belongs to the scene
        // and the platform to the fixture, and both are still there when a factory runs.
        Engine::Canvas* overlay = &canvas;
        c.Bind<EnergyView>([overlay](Engine::ServiceContainer& r) {
            return std::make_unique<EnergyView>(r.Resolve<Engine::ObjectPool<MonoEnergyText>>(),
                                                r.Resolve<IEnergyService>(), *overlay);
        });
        c.Bind<StandInSceneService>([](Engine::ServiceContainer&) {
             return std::make_unique<StandInSceneService>();
         }).As<ISceneService>();
        Engine::RecordingPlatform* platform = &fixture.platform;
        Engine::Handle<Engine::Label> coinText(&Widget<Engine::Label>(s, "Coins", canvas.Object()));
        c.Bind<StoreController>([platform, coinText](Engine::ServiceContainer& r) {
            ShopDto shop;
            shop.StartPrice = 100;
            shop.Multiplier = 1.5f;
            shop.CoinText = coinText;
            // Saves and analytics come from the fixture's platform and not from the scene, so what
            // the store saves can be inspected there by a test.
            return std::make_unique<StoreController>(shop, r.Resolve<ISceneService>(), platform->Saves(),
                                                     platform->Analytics());
        });
        c.BindExisting(resultPanel);
        c.AddInjector(&MonoResultPanel::Construct);
        c.Bind<FightManager>([](Engine::ServiceContainer& r) {
             return std::make_unique<FightManager>(r.Resolve<IEnergyService>(), r.Resolve<EnergyView>(),
                                                   r.Resolve<MonoResultPanel>(), r.Resolve<IFxController>());
         })
            .As<IFightService, IFightManagerService>()
            .AsSelf()
            .Eager();
        // Two instances make it possible to have a pair of one kind on the field, and to see a
        // dead one being reused, without a large pool.
        Engine::BindPool<MonoMeleeZombie>(c, s, melee, 2, "MeleeZombiePool");
        Engine::BindPool<MonoRangeZombie>(c, s, range, 2, "RangeZombiePool");
        Engine::BindPool<MonoMutantZombie>(c, s, mutant, 2, "MutantZombiePool");
        Engine::BindPool<MonoMeleeSoldier>(c, s, meleeSoldier, 2, "MeleeSoldierPool");
        Engine::BindPool<MonoRangeSoldier>(c, s, rangeSoldier, 2, "RangeSoldierPool");
        c.AddInjector(&MonoEntity::Construct);
        c.AddInjector(&MonoZombie::Construct);
        c.AddInjector(&MonoAnimatorHelper::Construct);
        c.AddInjector(&MonoBarricade::Construct);
        c.AddInjector(&MonoFinish::Construct);
        // An empty function converts to false; calling it regardless would throw. It runs last, so
        // objects and bindings added by a test come on top of a complete setup.
        if (extra) {
            extra(s);
        }
    }

    template <class T>
    static T& Widget(Engine::Scene& s, const std::string& name, Engine::SceneObject& parent) {
        Engine::SceneObject& object = s.CreateObject(name, &parent);
        // The rect transform goes on before the widget, so a widget that looks for one on its own
        // object finds it.
        object.AddComponent<Engine::RectTransform>();
        return object.AddComponent<T>();
    }

    // The hidden panel with its labels, button and three level points. Its draw input is kept out
    // of the scene's objects (as a template): the combat tests place every creature by hand, and
    // a drawer in the scene would be injected with the spawner of the tests that add one.
    static MonoResultPanel& ResultPanel(Engine::Scene& s, Engine::Canvas& canvas) {
        Engine::SceneObject& root = s.CreateObject("ResultPanel", &canvas.Object());
        root.AddComponent<Engine::RectTransform>();
        Engine::Image& background = root.AddComponent<Engine::Image>();
        MonoResultPanel& made = root.AddComponent<MonoResultPanel>();
        made.background = &background;
        made.result = &Widget<Engine::Label>(s, "Result", root);
        made.earned = &Widget<Engine::Label>(s, "Earned", root);
        made.continueButton = &Widget<Engine::Button>(s, "Continue", root);
        made._levelInfo.LevelText = &Widget<Engine::Label>(s, "Level", root);
        // Three points, matching the three levels that StandInSceneService reports. Change one and
        // the other has to follow.
        for (int i = 0; i < 3; ++i) {
            made._levelInfo.ProgressPoints.emplace_back(&Widget<Engine::Image>(s, "Point" + std::to_string(i), root));
        }
        auto drawer = std::make_unique<Engine::SceneObject>("IdleDrawer");
        // The address is taken before the drawer is handed over. It stays good because the scene
        // takes over the same object and keeps it as a template.
        made.drawerController = &drawer->AddComponent<MonoDrawerController>();
        s.AdoptTemplate(std::move(drawer));
        // Hidden after all parts are attached, so that a test seeing the panel active knows the
        // game has shown it.
        root.SetActive(false);
        return made;
    }

    // What range creatures throw and fire: plain templates named after their use, and an arc
    // 3 units high in the middle.
    static void ArmRangeCreatures(Engine::Scene& s, const Engine::SceneObject& range,
                                  const Engine::SceneObject& rangeSoldier) {
        // The explicit return type matters: without it the lambda would return by value and try to
        // copy the scene object, instead of giving the address of the adopted one.
        auto plain = [&s](const std::string& name) -> Engine::SceneObject& {
            return s.AdoptTemplate(std::make_unique<Engine::SceneObject>(name));
        };
        auto& zombie = *range.GetComponent<MonoRangeZombie>();
        // Each level gets a projectile and a consequence with a name of its own, so a test can
        // tell from an object's name which level produced it.
        zombie.lvl1Projectile = &plain("Projectile1");
        zombie.lvl2Projectile = &plain("Projectile2");
        zombie.lvl3Projectile = &plain("Projectile3");
        zombie.lvl1Consequence = &plain("Consequence1");
        zombie.lvl2Consequence = &plain("Consequence2");
        zombie.lvl3Consequence = &plain("Consequence3");
        // The height over the flight: 0 at the start, 3 at half the way and 0 on arrival, so a
        // projectile leaves and lands at its unraised path.
        zombie.parabolic = Engine::AnimationCurve::Smooth({{0.0f, 0.0f}, {0.5f, 3.0f}, {1.0f, 0.0f}});
        rangeSoldier.GetComponent<MonoRangeSoldier>()->bullet = &plain("Bullet");
    }
};

// A barricade standing across the field at `depth`: a box collider 2 units deep, an obstacle for
// the agents when `blocks`, and a visual child that shakes.
inline MonoBarricade& AddBarricade(Engine::Scene& s, float depth, float health, bool blocks = true,
                                   const std::string& name = "Barricade") {
    Engine::SceneObject& object = s.CreateObject(name);
    object.GetTransform().SetPosition({0.0f, 0.0f, depth});
    object.AddComponent<Engine::BoxCollider>().size = {6.0f, 2.0f, 2.0f};
    if (blocks) {
        // Given the same size as the collider, so agents steer around the very block that physics
        // tests against. Without an obstacle they plan straight through it and meet only the
        // collider.
        object.AddComponent<Engine::NavObstacle>().size = {6.0f, 2.0f, 2.0f};
    }
    // A child of its own lets the visual shake while the collider and the obstacle on the root
    // stay put. Its height of 2 is unlike the default scale of 1, so a shake that resets the scale
    // to 1 instead of the original would be noticed.
    Engine::SceneObject& visual = s.CreateObject("Visual", &object);
    visual.GetTransform().SetLocalScale({1.0f, 2.0f, 1.0f});
    auto& barricade = object.AddComponent<MonoBarricade>();
    // Health and child are set right after the component is added, before the scene runs a frame
    // with it.
    barricade.health = health;
    barricade.child = &visual;
    return barricade;
}
