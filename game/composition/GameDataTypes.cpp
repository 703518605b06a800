/*
 * Ties type names to the C++ classes behind them, so that objects can be described as data.
 * RegisterGameDataTypes adds the game's components and records to a registry it is given, and
 * HordeDataTypes builds a full registry by passing that function, along with the engine's own
 * registrars, to MakeDataTypes. A new component or record of the game needs its header included
 * here and its own Register call.
 */
#include "game/composition/GameDataTypes.h"

#include "engine/animation/AnimationDataTypes.h"
#include "engine/audio/AudioDataTypes.h"
#include "engine/camera/CameraDataTypes.h"
#include "engine/data/DataTypes.h"
#include "engine/navigation/NavigationDataTypes.h"
#include "engine/physics/PhysicsDataTypes.h"
#include "engine/ui/UiDataTypes.h"
#include "engine/visual/VisualDataTypes.h"
#include "game/combat/Material.h"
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
#include "game/composition/GameInstaller.h"
#include "game/composition/UIInstaller.h"
#include "game/economy/MonoProgressButton.h"
#include "game/economy/MonoResultPanel.h"
#include "game/effects/MonoParticles.h"
#include "game/level/MonoGameplayMenu.h"
#include "game/level/MonoLoadingScreen.h"
#include "game/level/MonoMenuController.h"
#include "game/level/MonoSceneLink.h"
#include "game/level/MonoSplashScreen.h"
#include "game/settings/AudioObj.h"
#include "game/settings/CameraConstantWidth.h"
#include "game/settings/ExitUI.h"
#include "game/settings/MonoCursor.h"
#include "game/settings/SettingsUI.h"
#include "game/shared/EntityStats.h"
#include "game/spawning/MonoDrawArea.h"
#include "game/spawning/MonoDrawerController.h"
#include "game/spawning/MonoEnergyText.h"
#include "game/spawning/MonoTutorialDragPart.h"
#include "game/spawning/MonoTutorialManager.h"
#include "game/spawning/MonoTutorialSelectPart.h"
#include "game/spawning/SoldierSpawnManager.h"
#include "game/spawning/SoldierSpawner.h"

// Only adds to the registry passed in, and has the same shape as the engine's registrars, which is
// what lets HordeDataTypes list it beside them.
void RegisterGameDataTypes(Engine::DataTypes& types) {
    auto& components = types.components;
    // The string is independent of the template argument: renaming a class leaves its registered
    // name as it was, and changing the string breaks whatever refers to the old one.
    components.Register<GameInstaller>("GameInstaller");
    // Only the concrete creatures are registered. Their common bases MonoZombie and MonoSoldier
    // are left out, so a new kind of creature needs its own entry even when it adds no fields.
    components.Register<MonoMeleeZombie>("MonoMeleeZombie");
    components.Register<MonoRangeZombie>("MonoRangeZombie");
    components.Register<MonoMutantZombie>("MonoMutantZombie");
    components.Register<MonoMeleeSoldier>("MonoMeleeSoldier");
    // Registered without a check: a missing bullet shows up when Initialize throws.
    // MonoRangeZombie likewise reports its missing templates there, and just for the level it is
    // started at.
    components.Register<MonoRangeSoldier>("MonoRangeSoldier");
    components.Register<MonoAnimatorHelper>("MonoAnimatorHelper");
    components.Register<MonoEffectController>("MonoEffectController");
    components.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    components.Register<MonoBarricade>("MonoBarricade");
    components.Register<MonoFinish>("MonoFinish");
    components.Register<MonoResultPanel>("MonoResultPanel");
    components.Register<MonoProgressButton>("MonoProgressButton");
    components.Register<MonoParticles>("MonoParticles");
    components.Register<MonoEnergyText>("MonoEnergyText");
    components.Register<UIInstaller>("UIInstaller");
    // The second argument hands the registry a check for this type, here the component's own
    // Validate. The lambda captures nothing and works on the instance it is given, so one
    // registration serves all instances.
    components.Register<MonoTutorialManager>("MonoTutorialManager", [](MonoTutorialManager& m) { m.Validate(); });
    components.Register<MonoTutorialDragPart>("MonoTutorialDragPart", [](MonoTutorialDragPart& p) { p.Validate(); });
    components.Register<MonoTutorialSelectPart>("MonoTutorialSelectPart",
                                                [](MonoTutorialSelectPart& p) { p.Validate(); });
    components.Register<MonoDrawArea>("MonoDrawArea", [](MonoDrawArea& a) { a.Validate(); });
    components.Register<MonoMenuController>("MonoMenuController");
    components.Register<MonoGameplayMenu>("MonoGameplayMenu");
    components.Register<MonoSplashScreen>("MonoSplashScreen");
    components.Register<MonoLoadingScreen>("MonoLoadingScreen");
    components.Register<MonoSceneLink>("MonoSceneLink", [](MonoSceneLink& l) { l.Validate(); });
    // The registered name leaves out the Extension namespace, so it must not clash with a
    // component of the same short name elsewhere.
    components.Register<Extension::SettingsUI>("SettingsUI");
    components.Register<Extension::ExitUI>("ExitUI", [](Extension::ExitUI& e) { e.Validate(); });
    components.Register<Extension::AudioObj>("AudioObj");
    components.Register<SoldierSpawner>("SoldierSpawner");
    components.Register<SoldierSpawnManager>("SoldierSpawnManager", [](SoldierSpawnManager& m) { m.Validate(); });
    components.Register<MonoDrawerController>("MonoDrawerController", [](MonoDrawerController& d) { d.Validate(); });
    components.Register<CameraConstantWidth>("CameraConstantWidth");
    components.Register<MonoCursor>("MonoCursor");
    // Records go into a separate registry from components: they are plain data that components
    // use, not parts attached to a scene object.
    types.records.Register<EntityStats>("EntityStats");
    // SkinnedMeshRenderer refers to these through sharedMaterials, so the component and this
    // record have to be registered together for its field to be filled.
    types.records.Register<Material>("Material");
}

// Returns a registry by value, so the caller owns the result. Seven engine registrars are passed,
// and the game's own comes last; an engine area whose types the game's data starts to use needs
// its registrar added to this list.
Engine::DataTypes HordeDataTypes() {
    return Engine::MakeDataTypes({&Engine::RegisterPhysicsDataTypes, &Engine::RegisterNavigationDataTypes,
                                  &Engine::RegisterAnimationDataTypes, &Engine::RegisterCameraDataTypes,
                                  &Engine::RegisterUiDataTypes, &Engine::RegisterAudioDataTypes,
                                  &Engine::RegisterVisualDataTypes, &RegisterGameDataTypes});
}
