/*
 * Gathers the counts of one scene into a SceneCensus that RulesMonitor compares between level
 * starts. Of reads the scene's own totals first, then its physics and navigation systems, its
 * pools and finally the event handlers of its services and buttons. A missing system leaves its
 * counts at 0, while a missing pool or service leaves no key in its map, so readers must look keys
 * up rather than assume them. Taking a census can change the scene, because resolving a declared
 * pool may create it.
 */
#include "apps/session/SceneCensus.h"

#include "apps/session/SceneServices.h"

#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/combat/FightManager.h"
#include "game/combat/MonoMeleeSoldier.h"
#include "game/combat/MonoMeleeZombie.h"
#include "game/combat/MonoMutantZombie.h"
#include "game/combat/MonoRangeSoldier.h"
#include "game/combat/MonoRangeZombie.h"
#include "game/economy/StoreController.h"
#include "game/effects/MonoParticles.h"
#include "game/level/ISceneService.h"
#include "game/spawning/MonoEnergyText.h"
#include "game/spawning/ZombieSelector.h"

namespace {

// A declared pool not made yet is made here, with its first instances, once.
template <class T>
void CountPool(Engine::Scene& scene, const char* name, SceneCensus& census) {
    Engine::ServiceContainer& container = scene.Container();
    if (container.Has<Engine::ObjectPool<T>>()) {
        const auto& pool = container.Resolve<Engine::ObjectPool<T>>();
        census.pooled[name] = pool.CountAll();
        census.active[name] = pool.CountActive();
    }
}

} // namespace

SceneCensus SceneCensus::Of(Engine::Scene& scene) {
    SceneCensus census;
    // Read before the pools are resolved, so objects created by making a pool further down are not
    // in this number. RulesMonitor takes one census in NewScene, using only its pool counts,
    // before the one whose objects it compares.
    census.objects = scene.ObjectCount();
    census.runningComponents = scene.RunningComponentCount();
    census.routines = scene.Routines().Count();
    census.tweens = scene.Tweens().Count();
    if (const auto* physics = scene.FindSystem<Engine::PhysicsWorld>()) {
        census.colliders = physics->ColliderCount();
        census.bodies = physics->BodyCount();
        census.contacts = physics->ContactCount();
    }
    if (const auto* navigation = scene.FindSystem<Engine::NavigationWorld>()) {
        census.navAgents = navigation->AgentCount();
    }

    // These names are shared keys: RulesMonitor uses the same spellings for template sizes,
    // creature totals and effects in use, so a rename has to be made in both places.
    CountPool<MonoMeleeZombie>(scene, "MeleeZombie", census);
    CountPool<MonoRangeZombie>(scene, "RangeZombie", census);
    CountPool<MonoMutantZombie>(scene, "MutantZombie", census);
    CountPool<MonoMeleeSoldier>(scene, "MeleeSoldier", census);
    CountPool<MonoRangeSoldier>(scene, "RangeSoldier", census);
    CountPool<MonoParticles>(scene, "Particles", census);
    CountPool<MonoEnergyText>(scene, "EnergyText", census);

    // Looked up under the interface it is bound to and then cast to the class; the block is
    // skipped if either step fails.
    if (auto* fight =
            FindSceneService<Core::Scripts::Fight::FightManager, Core::Scripts::Fight::IFightManagerService>(scene)) {
        census.handlers["ZombieCreated"] = fight->OnZombieCreated().HandlerCount();
        census.handlers["ZombieDead"] = fight->OnZombieDead().HandlerCount();
        census.handlers["SoldierDead"] = fight->OnSoldierDead().HandlerCount();
    }
    if (auto* levels = FindSceneService<ISceneService>(scene)) {
        census.handlers["LevelChanged"] = levels->OnLevelChanged().HandlerCount();
    }
    if (auto* store = FindSceneService<StoreController>(scene)) {
        census.handlers["StoreChanged"] = store->OnChanged().HandlerCount();
    }
    if (auto* selector = FindSceneService<ZombieSelector>(scene)) {
        census.handlers["ChangeUnitTutorial"] = selector->OnChangeUnitTutorial().HandlerCount();
    }
    std::size_t clicks = 0;
    for (Engine::Button* button : scene.FindComponents<Engine::Button>(true)) {
        clicks += button->OnClick().HandlerCount();
    }
    // Written even when the scene has no buttons, in which case it is 0.
    census.handlers["ButtonClick"] = clicks;
    return census;
}

// The three maps become nested objects keyed by pool or event name.
nlohmann::json SceneCensus::ToJson() const {
    return {{"objects", objects},     {"runningComponents", runningComponents},
            {"routines", routines},   {"tweens", tweens},
            {"colliders", colliders}, {"bodies", bodies},
            {"contacts", contacts},   {"navAgents", navAgents},
            {"pooled", pooled},       {"handlers", handlers}};
}
