/*
 * Wires up the game scene: declares how its services, object pools and component injections are
 * made, and applies the designer's data and the player's saves along the way. InstallBindings runs
 * once through the declarations, while the factories it registers run later, when something
 * resolves their type or because they are marked Eager. That delay matters, since factories near
 * the top ask for pools and services declared further down. The factories read this installer's
 * fields and the scene by reference, so both must stay alive for as long as the container can
 * still create services.
 */
#include "game/composition/GameInstaller.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "game/combat/FightManager.h"
#include "game/combat/MonoAnimatorHelper.h"
#include "game/combat/MonoBarricade.h"
#include "game/combat/MonoFinish.h"
#include "game/composition/StoreUpgradeLevels.h"
#include "game/economy/MonoProgressButton.h"
#include "game/economy/MonoResultPanel.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/StoreController.h"
#include "game/effects/FxController.h"
#include "game/effects/SoundManager.h"
#include "game/level/MonoGameplayMenu.h"
#include "game/level/MonoMenuController.h"
#include "game/level/SceneController.h"
#include "game/settings/InputService.h"
#include "game/settings/SettingController.h"
#include "game/settings/SettingsUI.h"
#include "game/spawning/EnergyService.h"
#include "game/spawning/EnergyView.h"
#include "game/spawning/EntitySpawner.h"
#include "game/spawning/MonoDrawArea.h"
#include "game/spawning/MonoDrawerController.h"
#include "game/spawning/MonoTutorialDragPart.h"
#include "game/spawning/MonoTutorialManager.h"
#include "game/spawning/SoldierSpawner.h"

#include <algorithm>

using Core::Scripts::Fight::FightManager;
using Core::Scripts::Fight::IFightManagerService;
using Core::Scripts::Fight::IFightService;
using Engine::ObjectPool;
using Engine::ServiceContainer;

namespace {

// The highest level each zombie type's upgrade button can show: what a loaded save may hold.
UpgradeLevels UpgradeMaxLevels(const Engine::Scene& scene) {
    UpgradeLevels highest;
    for (const MonoProgressButton* button : scene.FindComponents<MonoProgressButton>(true)) {
        // emplace leaves an entry that is already there untouched and reports added as false. Two
        // buttons for one zombie type with maxLevel 5 and 3 therefore end at 3, the highest level
        // both of them can display.
        const auto [entry, added] = highest.emplace(button->zombieType, button->maxLevel);
        if (!added) {
            entry->second = std::min(entry->second, button->maxLevel);
        }
    }
    // A zombie type without a button has no entry here, so callers can't count on finding every
    // type.
    return highest;
}

} // namespace

// Each string is the key under which the designer's data names the field, so renaming one means
// changing the data files too. A new field has to be listed here as well, or it keeps its default
// value.
void GameInstaller::VisitFields(Engine::FieldVisitor& fields) {
    fields.Required("shopDto", shopDto);
    fields.Required("spawnerDto", spawnerDto);
    fields.Required("meleeSoldier", meleeSoldier);
    fields.Required("rangeSoldier", rangeSoldier);
    fields.Required("meleeZombie", meleeZombie);
    fields.Required("rangeZombie", rangeZombie);
    fields.Required("mutantZombie", mutantZombie);
    fields.Required("monoParticles", monoParticles);
    fields.Required("monoEnergyText", monoEnergyText);
    fields.Required("finish", finish);
    fields.Required("energyDto", energyDto);
    fields.Required("resultPanel", resultPanel);
    fields.Required("sceneControllerDto", sceneControllerDto);
    fields.Required("soundManagerConfiguration", soundManagerConfiguration);
    fields.Required("canvas", canvas);
}

// Declares services only; apart from the frame rate and the dereferenced handles, work is left to
// the factories. Bindings may therefore stand in any order, but their dependencies must not form a
// circle.
void GameInstaller::InstallBindings(ServiceContainer& container) {
    App().GetTime().SetTargetFrameRate(TargetFrameRate);
    // The scene owns this object, and the container only gets a reference to it. The handle is
    // dereferenced right here, so finish must be set before the bindings are installed.
    container.BindExisting(*finish);
    container.BindExisting(App().Saves()); // the player's saves, for the components that keep keys
    container
        .Bind<Core::Scripts::Input::InputService>([this](ServiceContainer&) {
            // No factory in this class resolves InputService, so Eager is what brings it to life.
            // Its LateDispose is tied to the container's teardown.
            Engine::Application& app = App();
            return std::make_unique<Core::Scripts::Input::InputService>(app.Service<Engine::InputSystem>(),
                                                                        app.Scenes(), app.GetLog());
        })
        .OnTeardown([](Core::Scripts::Input::InputService& service) { service.LateDispose(); })
        .Eager();
    container
        .Bind<EntitySpawner>([this](ServiceContainer& c) {
            // The longest dependency chain starts here: IZombieUpgradeLevels needs
            // StoreController, which needs ISceneService, which needs the fight manager and the
            // energy service. None of those may ever ask for the EntitySpawner in return, or
            // resolving would go round in a circle.
            return std::make_unique<EntitySpawner>(
                spawnerDto, c.Resolve<ObjectPool<MonoMeleeZombie>>(), c.Resolve<ObjectPool<MonoRangeZombie>>(),
                c.Resolve<ObjectPool<MonoMutantZombie>>(), c.Resolve<IFightManagerService>(),
                c.Resolve<IEnergyService>(), c.Resolve<IZombieUpgradeLevels>(),
                GetScene().System<Engine::PhysicsWorld>());
        })
        .As<IEntitySpawner, IZombieSpawner, ISpawnerSettingService>()
        .Eager();
    container
        .Bind<FightManager>([](ServiceContainer& c) {
            // Not marked Eager: the factories of EntitySpawner and SceneController, which are,
            // resolve it through IFightManagerService.
            return std::make_unique<FightManager>(c.Resolve<IEnergyService>(), c.Resolve<EnergyView>(),
                                                  c.Resolve<MonoResultPanel>(), c.Resolve<IFxController>());
        })
        .As<IFightManagerService, IFightService>();
    // The EntitySpawner factory above already names these pools, which works because it runs only
    // after they have been declared.
    BindPools(container);
    BindServices(container);
    AddInjectors(container);
}

// Each pool is registered under its component type, so a user asks for ObjectPool<MonoMeleeZombie>
// and can't be handed another creature's pool. The template is the whole object carrying the
// component, and its handle is dereferenced now, not at the first spawn.
void GameInstaller::BindPools(ServiceContainer& container) {
    Engine::Scene& scene = GetScene();
    Engine::BindPool<MonoMeleeZombie>(container, scene, meleeZombie->Object(), CreaturePoolSize, "MeleeZombiePool");
    Engine::BindPool<MonoRangeZombie>(container, scene, rangeZombie->Object(), CreaturePoolSize, "RangeZombiePool");
    Engine::BindPool<MonoMutantZombie>(container, scene, mutantZombie->Object(), CreaturePoolSize, "MutantZombiePool");
    Engine::BindPool<MonoMeleeSoldier>(container, scene, meleeSoldier->Object(), CreaturePoolSize, "MeleeSoldiersPool");
    Engine::BindPool<MonoRangeSoldier>(container, scene, rangeSoldier->Object(), CreaturePoolSize, "RangeSoldiersPool");
    Engine::BindPool<MonoParticles>(container, scene, monoParticles->Object(), ParticlesPoolSize, "ParticlesPool");
    Engine::BindPool<MonoEnergyText>(container, scene, monoEnergyText->Object(), EnergyTextPoolSize,
                                     "Energy Text Pool");
}

void GameInstaller::BindServices(ServiceContainer& container) {
    // The factories below capture this reference by reference, which binds them to the scene
    // itself and not to the local name, so they can still run after this method has returned.
    Engine::Scene& scene = GetScene();
    container.Bind<EnergyService>([this](ServiceContainer&) { return std::make_unique<EnergyService>(energyDto); })
        .As<IEnergyService>();
    container
        .Bind<EnergyView>([this](ServiceContainer& c) {
            return std::make_unique<EnergyView>(c.Resolve<ObjectPool<MonoEnergyText>>(), c.Resolve<IEnergyService>(),
                                                *canvas);
        })
        .OnTeardown([](EnergyView& view) { view.Dispose(); });
    // Bound under its own class, as FightManager asks for MonoResultPanel directly.
    container.BindExisting(*resultPanel);
    container
        .Bind<SoundManager>([this, &scene](ServiceContainer& c) {
            // Resolving ISettingService here means the saved sound and vibration switches are
            // already applied when the SoundManager is constructed.
            return std::make_unique<SoundManager>(soundManagerConfiguration, c.Resolve<Extension::ISettingService>(),
                                                  scene.App().Services().haptics, scene.App().GetTime());
        })
        .As<ISoundService>();
    container
        .Bind<Extension::SettingController>([&scene](ServiceContainer&) {
            // The saved switches hold from the scene's first sound, not from the settings panel's
            // first opening: a phone set to silence must never vibrate.
            auto settings = std::make_unique<Extension::SettingController>();
            settings->ChangeSoundState(LoadSaved(scene.App().Saves(), SaveKeys::Sound()));
            settings->ChangeVibrationState(LoadSaved(scene.App().Saves(), SaveKeys::Vibration()));
            return settings;
        })
        .As<Extension::ISettingService>();
    container.Bind<StoreController>([this, &scene](ServiceContainer& c) {
        auto store = std::make_unique<StoreController>(shopDto, c.Resolve<ISceneService>(), scene.App().Saves(),
                                                       scene.App().Services().analytics);
        // The limits come from the buttons in the scene and are applied before the store is handed
        // out, so nobody who resolves StoreController sees it without them.
        store->LimitLevels(UpgradeMaxLevels(scene), scene.App().GetLog());
        return store;
    });
    // Lets EntitySpawner ask for levels through a narrow interface without knowing the store. The
    // adapter keeps a pointer to the store, so it must not be used after the store is gone.
    container
        .Bind<StoreUpgradeLevels>(
            [](ServiceContainer& c) { return std::make_unique<StoreUpgradeLevels>(c.Resolve<StoreController>()); })
        .As<IZombieUpgradeLevels>();
    container
        .Bind<SceneController>([this, &scene](ServiceContainer& c) {
            return std::make_unique<SceneController>(sceneControllerDto, c.Resolve<IFightManagerService>(),
                                                     c.Resolve<IEnergyService>(), scene);
        })
        .As<ISceneService>()
        .Eager();
    container
        .Bind<FxController>(
            [](ServiceContainer& c) { return std::make_unique<FxController>(c.Resolve<ObjectPool<MonoParticles>>()); })
        .As<IFxController>();
}

// Registers the method through which each component type receives its services; the parameter
// types say what is resolved. MonoProgressButton::Construct, for example, takes a SaveStore, which
// is why InstallBindings binds the application's saves. A component with a Construct that is not
// registered would be left without its services.
void GameInstaller::AddInjectors(ServiceContainer& container) {
    container.AddInjector(&Core::Scripts::Entities::MonoEntity::Construct);
    container.AddInjector(&MonoZombie::Construct);
    container.AddInjector(&MonoAnimatorHelper::Construct);
    container.AddInjector(&MonoBarricade::Construct);
    container.AddInjector(&MonoFinish::Construct);
    container.AddInjector(&MonoTutorialManager::Construct);
    container.AddInjector(&MonoProgressButton::Construct);
    container.AddInjector(&SoldierSpawner::Construct);
    container.AddInjector(&MonoDrawerController::Construct);
    container.AddInjector(&MonoDrawArea::Construct);
    container.AddInjector(&MonoResultPanel::Construct);
    container.AddInjector(&MonoMenuController::Construct);
    container.AddInjector(&MonoGameplayMenu::Construct);
    container.AddInjector(&MonoTutorialDragPart::Construct);
    container.AddInjector(&Extension::SettingsUI::Construct);
}
