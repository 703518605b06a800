/*
 * Describes the active scene as one JSON object for a script. Services and components are looked
 * up afresh at each call, and what the scene lacks is written as null, so the top-level keys stay
 * the same in a menu and in a level. Fighters, per-type values, the tutorial step and the UI
 * objects are gathered by helpers, while the saved data comes from the session's store and does
 * not depend on the scene.
 */
#include "apps/session/GameStateReport.h"

#include "apps/session/GameSession.h"
#include "apps/session/SceneServices.h"
#include "apps/session/SessionControls.h"
#include "apps/session/UiObjectNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/combat/MonoBarricade.h"
#include "game/combat/MonoFinish.h"
#include "game/combat/MonoMeleeSoldier.h"
#include "game/combat/MonoMeleeZombie.h"
#include "game/combat/MonoMutantZombie.h"
#include "game/combat/MonoRangeSoldier.h"
#include "game/combat/MonoRangeZombie.h"
#include "game/composition/GameInstaller.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/StoreController.h"
#include "game/level/ISceneService.h"
#include "game/settings/ISettingService.h"
#include "game/spawning/EntitySpawner.h"
#include "game/spawning/IEnergyService.h"
#include "game/spawning/MonoDrawerController.h"
#include "game/spawning/MonoTutorialManager.h"

#include <array>
#include <string>

using Core::Scripts::Entities::MonoEntity;
using nlohmann::json;

namespace {

// The types that appear under "upgrades" and "progress". A new zombie type has to be added here,
// or it is silently left out of both.
constexpr std::array ZombieTypes{EZombieType::Melee, EZombieType::Range, EZombieType::Mutant};

// A dead target counts as no target, so a script never sees a fighter aiming at a corpse.
// dynamic_cast also matches derived classes, so the test for MonoSoldier covers whatever derives
// from it.
json TargetName(const ITarget* target) {
    if (target == nullptr || target->IsDead()) {
        return nullptr;
    }
    if (dynamic_cast<const MonoSoldier*>(target) != nullptr) {
        return "Soldier";
    }
    if (dynamic_cast<const MonoZombie*>(target) != nullptr) {
        return "Zombie";
    }
    if (dynamic_cast<const MonoBarricade*>(target) != nullptr) {
        return "Barricade";
    }
    if (dynamic_cast<const MonoFinish*>(target) != nullptr) {
        return "Finish";
    }
    return "Other";
}

// Zombies and soldiers share the words "Melee" and "Range"; which side a fighter is on shows from
// the list it stands in, not from its kind.
const char* KindOf(const MonoEntity& entity) {
    if (dynamic_cast<const MonoMeleeZombie*>(&entity) != nullptr ||
        dynamic_cast<const MonoMeleeSoldier*>(&entity) != nullptr) {
        return "Melee";
    }
    if (dynamic_cast<const MonoRangeZombie*>(&entity) != nullptr ||
        dynamic_cast<const MonoRangeSoldier*>(&entity) != nullptr) {
        return "Range";
    }
    if (dynamic_cast<const MonoMutantZombie*>(&entity) != nullptr) {
        return "Mutant";
    }
    return "Other";
}

json LevelOf(const MonoEntity& entity) { return entity.Level(); }

template <class T>
json Fighters(const Engine::Scene& scene) {
    // An explicit array, so that a scene without fighters gives [] and not null.
    json list = json::array();
    for (const T* fighter : scene.FindComponents<T>()) {
        // The dead may still be in the scene; leaving them out makes the length of the list the
        // number of living fighters.
        if (fighter->IsDead()) {
            continue;
        }
        const Engine::Vector3 at = fighter->GetTransform().Position();
        list.push_back({{"kind", KindOf(*fighter)},
                        {"level", LevelOf(*fighter)},
                        {"position", {at.x, at.y, at.z}},
                        {"health", fighter->GetHealth()},
                        {"target", TargetName(fighter->GetTarget())}});
    }
    return list;
}

// Calls `valueOf` once for each zombie type and files the result under the type's name.
json PerType(const auto& valueOf) {
    json values = json::object();
    for (const EZombieType type : ZombieTypes) {
        values[std::string(ZombieTypeName(type))] = valueOf(type);
    }
    return values;
}

// The step on show, counted from 1, or 0 when there is none. With two steps completed the index is
// 2, the third entry of `steps`, and the answer is 3 if that entry's object is active.
int TutorialStep(const Engine::Scene& scene) {
    const MonoTutorialManager* tutorial = scene.FindComponent<MonoTutorialManager>(true);
    if (tutorial == nullptr || !tutorial->Object().ActiveInHierarchy()) {
        return 0;
    }
    const int index = tutorial->CompletedSteps();
    // Both bounds are needed: StepCount ends the tutorial, and the list filled in the scene may be
    // shorter than that, in which case indexing it would read past its end.
    if (index >= MonoTutorialManager::StepCount || index >= static_cast<int>(tutorial->steps.size())) {
        return 0;
    }
    // An entry may refer to nothing, so the pointer is tested before its object is asked.
    const MonoTutorialPart* step = tutorial->steps[static_cast<std::size_t>(index)].Get();
    return step != nullptr && step->Object().ActiveInHierarchy() ? index + 1 : 0;
}

json UiObjects(GameSession& session, const Engine::Scene& scene) {
    const SessionControls controls(session);
    json ui = json::object();
    for (const std::string_view name : UiObjectNames) {
        const Engine::SceneObject* object = scene.FindObject(name, true);
        // A null entry means the scene has no such object. That differs from an entry with
        // "active" false, which is there but hidden.
        if (object == nullptr) {
            ui[std::string(name)] = nullptr;
            continue;
        }
        const auto* label = object->GetComponent<Engine::Label>();
        const auto* button = object->GetComponent<Engine::Button>();
        // A null "text" or "interactable" means the object has no label or no button. Both sides
        // of each conditional are wrapped in json because they must have one type.
        ui[std::string(name)] = {{"active", object->ActiveInHierarchy()},
                                 {"text", label != nullptr ? json(label->text) : json(nullptr)},
                                 {"interactable", button != nullptr ? json(button->IsInteractable()) : json(nullptr)}};
        // Looked up by name again through the controls; without a rectangle the key is still
        // written, as null.
        const std::optional<std::array<float, 4>> rect = controls.ReferenceRect(name);
        ui[std::string(name)]["rect"] = rect ? json(*rect) : json(nullptr);
    }
    return ui;
}

} // namespace

// Throws std::logic_error, by way of Active(), when no scene is loaded.
json DescribeGameState(GameSession& session) {
    Engine::Scene& scene = session.Active();
    const Engine::SaveStore& saves = session.Saves();
    json state = json::object();
    state["scene"] = scene.Name();
    state["timeScale"] = session.App().GetTime().TimeScale();

    const ISceneService* levels = FindSceneService<ISceneService>(scene);
    // LevelToUi() counts from 1, so the level shown as 1 has index 0.
    state["levelIndex"] = levels != nullptr ? json(levels->LevelToUi() - 1) : json(nullptr);
    state["levelToUi"] = levels != nullptr ? json(levels->LevelToUi()) : json(nullptr);
    state["levels"] = levels != nullptr ? json(levels->LevelsLenght()) : json(nullptr);

    const IEnergyService* energy = FindSceneService<IEnergyService>(scene);
    const GameInstaller* installer = scene.FindComponent<GameInstaller>(true);
    state["energy"] = energy != nullptr ? json(energy->Energy()) : json(nullptr);
    // The maximum is read from the installer's own data, not from the energy service, so either of
    // the two values can be null without the other.
    state["maxEnergy"] = installer != nullptr ? json(installer->energyDto.MaxEnergy) : json(nullptr);

    const StoreController* store = FindSceneService<StoreController>(scene);
    state["money"] = store != nullptr ? json(store->Money()) : json(nullptr);
    // Without a store the whole of "upgrades" is null. With one, a type that has no entry in its
    // map is reported as level 1.
    if (store != nullptr) {
        state["upgrades"] = PerType([store](EZombieType type) {
            const auto it = store->ZombieUpgrades().find(type);
            return it != store->ZombieUpgrades().end() ? it->second : 1;
        });
    } else {
        state["upgrades"] = nullptr;
    }
    // Read from the save and not from the store, so it is filled in even where "upgrades" is null.
    state["progress"] = PerType([&saves](EZombieType type) { return LoadSaved(saves, SaveKeys::Progress(type)); });

    const EntitySpawner* spawner = FindSceneService<EntitySpawner, ISpawnerSettingService>(scene);
    state["selectedType"] =
        spawner != nullptr ? json(std::string(ZombieTypeName(spawner->ZombieType()))) : json(nullptr);
    state["zombies"] = Fighters<MonoZombie>(scene);
    state["soldiers"] = Fighters<MonoSoldier>(scene);

    const MonoDrawerController* drawer = scene.FindComponent<MonoDrawerController>(true);
    state["drawingEnabled"] = drawer != nullptr ? json(drawer->Enabled()) : json(nullptr);
    state["tutorialStep"] = TutorialStep(scene);
    // The switches as the game applies them, whatever the settings panel shows.
    const Extension::ISettingService* settings = FindSceneService<Extension::ISettingService>(scene);
    state["soundOn"] = settings != nullptr ? json(settings->SoundState()) : json(nullptr);
    state["vibrationOn"] = settings != nullptr ? json(settings->VibroState()) : json(nullptr);
    // Covers the names listed in UiObjectNames; an object that is not listed there does not
    // appear.
    state["ui"] = UiObjects(session, scene);
    state["save"] = saves.ToJson();
    state["quit"] = session.QuitRequested();
    return state;
}
