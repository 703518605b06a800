/*
 * Checks a loaded game scene for data that would make a level unwinnable, unlosable or broken, and
 * throws at the first problem found. CheckGameRules finds the installer, looks up the creature
 * template for each kind and puts it through the checks for cost, models and attack timing. It
 * then compares the finish with the soldiers' starting points, and the levels set on buttons and
 * spawn managers with the templates' models. Nothing is changed in the scene, and the order of
 * checks matters where a later one relies on what an earlier one has proved.
 */
#include "game/composition/GameRules.h"

#include "engine/animation/AnimationController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/MonoAnimatorHelper.h"
#include "game/combat/MonoEntity.h"
#include "game/composition/GameInstaller.h"
#include "game/economy/MonoProgressButton.h"
#include "game/spawning/SoldierSpawnManager.h"
#include "game/spawning/SoldierSpawner.h"

#include <stdexcept>
#include <string>

namespace {

using Core::Scripts::Entities::MonoEntity;

// The reference points into the scene and is valid only while the scene keeps its installer.
const GameInstaller& FindInstaller(const Engine::Scene& scene) {
    const GameInstaller* installer = scene.FindComponent<GameInstaller>(true);
    if (installer == nullptr) {
        throw std::invalid_argument("the game scene has no GameInstaller");
    }
    return *installer;
}

// Turns an empty handle into an error that names the installer's field, so the callers can work
// with a reference and need no null tests of their own.
const MonoEntity& Creature(const MonoEntity* creature, const char* field) {
    if (creature == nullptr) {
        throw std::invalid_argument(std::string("GameInstaller.") + field + ": no creature template");
    }
    return *creature;
}

// The switch has no default, so a compiler can warn when a new zombie kind is left out. The throw
// after it catches numbers that match no enumerator, which an enum read from data can hold.
const MonoEntity& ZombieOf(const GameInstaller& installer, EZombieType type) {
    switch (type) {
    case EZombieType::Melee: return Creature(installer.meleeZombie.Get(), "meleeZombie");
    case EZombieType::Range: return Creature(installer.rangeZombie.Get(), "rangeZombie");
    case EZombieType::Mutant: return Creature(installer.mutantZombie.Get(), "mutantZombie");
    }
    throw std::invalid_argument("zombieType: " + std::to_string(static_cast<int>(type)) + " names no zombie kind");
}

const MonoEntity& SoldierOf(const GameInstaller& installer, ESoldierType type) {
    switch (type) {
    case ESoldierType::Melee: return Creature(installer.meleeSoldier.Get(), "meleeSoldier");
    case ESoldierType::Range: return Creature(installer.rangeSoldier.Get(), "rangeSoldier");
    }
    throw std::invalid_argument("soldierType: " + std::to_string(static_cast<int>(type)) + " names no soldier kind");
}

// Has to run before anything reads entityStats, as CheckCost and CheckAttackCadence dereference it
// without a test.
void CheckStats(const MonoEntity& creature) {
    if (creature.entityStats == nullptr) {
        throw std::invalid_argument(creature.Object().Path() + ": " + std::string(creature.TypeName()) +
                                    ".entityStats: no stats record");
    }
}

void CheckCost(const MonoEntity& zombie) {
    CheckStats(zombie);
    // The limit itself is allowed: with MaxZombieCost at 4, a cost of 4 passes and 5 throws. Each
    // zombie kind is held to it, not just the cheapest.
    if (zombie.entityStats->Cost > MaxZombieCost) {
        throw std::invalid_argument(zombie.Object().Path() + ": EntityStats.Cost " +
                                    std::to_string(zombie.entityStats->Cost) + " is above " +
                                    std::to_string(MaxZombieCost) +
                                    ", the energy a lost level leaves: the player could be left with nothing to draw");
    }
}

// The button's own path first, then the template's complaint about its models.
void RequireModels(const MonoEntity& creature, int level, const Engine::SceneObject& setter, const char* field) {
    // Wraps the template's error so that the message starts with the object whose setting asked
    // for the level, for example "<button path>: MonoProgressButton.maxLevel 5: <template's
    // message>". Other exception types pass through unchanged.
    try {
        creature.RequireLevelModels(level);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(setter.Path() + ": " + field + " " + std::to_string(level) + ": " + error.what());
    }
}

// Each attack cycle restarts the "Attack" state and lets one blow through: the clip's first blow
// must come before the cycle's cooldown runs out, or no blow would ever land.
void CheckAttackCadence(const MonoEntity& creature) {
    // Needs entityStats to be present, so callers run CheckStats first, directly or through
    // CheckCost.
    const std::string where = creature.Object().Path() + ": ";
    const auto* animator = creature.Object().GetComponentInChildren<Engine::AnimationController>(true);
    if (animator == nullptr || animator->Controller() == nullptr) {
        throw std::invalid_argument(where + "no AnimationController with a controller among its children");
    }
    const Engine::AnimatorController& controller = *animator->Controller();
    const Engine::AnimatorState* attack = nullptr;
    // The search runs on after a match, so if several states are called "Attack" the last one is
    // used.
    for (const Engine::AnimatorState& state : controller.states) {
        if (state.name == "Attack") {
            attack = &state;
        }
    }
    if (attack == nullptr || attack->clip == nullptr) {
        throw std::invalid_argument(where + "AnimatorController \"" + controller.name +
                                    "\": no state \"Attack\" with a clip");
    }
    // A negative value means that no blow has been found yet, which keeps an event at time 0
    // valid. Events needn't be sorted: with blows at 0.9 and 0.3, firstBlow goes from -1 to 0.9
    // and then to 0.3.
    float firstBlow = -1.0f;
    for (const Engine::AnimationEvent& event : attack->clip->events) {
        if (event.method == MonoAnimatorHelper::AttackEvent && (firstBlow < 0.0f || event.time < firstBlow)) {
            firstBlow = event.time;
        }
    }
    const std::string clip = "AnimationClip \"" + attack->clip->name + "\"";
    if (firstBlow < 0.0f) {
        throw std::invalid_argument(where + clip + ": no event calls " + MonoAnimatorHelper::AttackEvent +
                                    ", so the creature never strikes");
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds.
    // It also protects the division below.
    if (!(attack->speed > 0.0f)) {
        throw std::invalid_argument(where + "state \"Attack\" of \"" + controller.name +
                                    "\": speed must be above 0 for the blow to come");
    }
    // Event times are in clip time, so playback speed shortens or stretches them: a blow at 0.6 s
    // played at speed 1.5 lands after 0.4 s. With a cooldown of 0.5 s that passes; with 0.4 s it
    // throws, because the blow must come strictly earlier.
    const float blowSeconds = firstBlow / attack->speed;
    const float cooldown = creature.entityStats->BaseCooldown;
    if (!(blowSeconds < cooldown)) {
        throw std::invalid_argument(where + clip + ": the blow comes " + std::to_string(blowSeconds) +
                                    " s into the swing, not before EntityStats.BaseCooldown " +
                                    std::to_string(cooldown) + " s starts the next one");
    }
}

// A finish that rides with the camera lies, on every battlefield, where the camera's depth for that
// level puts it: never over a place where a soldier starts.
void CheckFinishClearOfSoldiers(const GameInstaller& installer) {
    const MonoFinish* finish = installer.finish.Get();
    const auto* trigger = finish != nullptr ? finish->Object().GetComponent<Engine::BoxCollider>() : nullptr;
    const Engine::Camera* camera = installer.sceneControllerDto.Camera.Get();
    if (trigger == nullptr || camera == nullptr) {
        return; // the installer's own checks name what is missing
    }
    const Engine::Aabb box = trigger->WorldShape().Bounds();
    const float cameraDepth = camera->GetTransform().Position().z;
    // Walks from the finish itself up through its parents; if the camera's object is among them,
    // the finish moves whenever the camera does.
    bool ridesWithCamera = false;
    for (const Engine::SceneObject* up = &finish->Object(); up != nullptr; up = up->Parent()) {
        ridesWithCamera = ridesWithCamera || up == &camera->Object();
    }
    for (const auto& level : installer.sceneControllerDto.LevelObjectsAndOffset) {
        // An entry whose battlefield handle is empty has no spawners to compare, so it is skipped.
        const Engine::SceneObject* battlefield = level.Key().Get();
        if (battlefield == nullptr) {
            continue;
        }
        // How far the finish moves in depth when the camera goes to this level. With the camera
        // now at z -10 and a level value of 30 the shift is 40, so a trigger from z 2 to 4 lies at
        // 42 to 44 on that battlefield. A finish that doesn't hang on the camera stays where it
        // is.
        const float shift = ridesWithCamera ? level.Value() - cameraDepth : 0.0f;
        for (const SoldierSpawner* spawner : battlefield->GetComponentsInChildren<SoldierSpawner>(true)) {
            const Engine::Vector3 at = spawner->GetTransform().Position();
            // The trigger is widened by FinishClearance on each side, so 42 to 44 becomes 41 to
            // 45. The edges count as inside, and height is ignored: only x and z are compared.
            const bool inside = at.x >= box.min.x - FinishClearance && at.x <= box.max.x + FinishClearance &&
                                at.z >= box.min.z + shift - FinishClearance &&
                                at.z <= box.max.z + shift + FinishClearance;
            if (inside) {
                throw std::invalid_argument(spawner->Object().Path() +
                                            ": a soldier starts inside the finish's trigger (" +
                                            finish->Object().Path() + ", depth " + std::to_string(box.min.z + shift) +
                                            " to " + std::to_string(box.max.z + shift) +
                                            " on this battlefield), where zombies chasing it would die at once");
            }
        }
    }
}

} // namespace

void CheckGameRules(Engine::Scene& scene) {
    const GameInstaller& installer = FindInstaller(scene);
    // CheckCost comes first because it also proves that the stats exist, which CheckAttackCadence
    // needs. Level 1 is checked for each kind even if no button or spawn manager refers to it.
    for (const EZombieType type : {EZombieType::Melee, EZombieType::Range, EZombieType::Mutant}) {
        CheckCost(ZombieOf(installer, type));
        ZombieOf(installer, type).RequireLevelModels(1);
        CheckAttackCadence(ZombieOf(installer, type));
    }
    for (const ESoldierType type : {ESoldierType::Melee, ESoldierType::Range}) {
        SoldierOf(installer, type).RequireLevelModels(1);
        // Soldiers have no cost limit, so their stats are checked directly, again before the
        // attack timing.
        CheckStats(SoldierOf(installer, type));
        CheckAttackCadence(SoldierOf(installer, type));
    }
    CheckFinishClearOfSoldiers(installer);
    // A button can raise its zombie up to maxLevel, so the template must have the models for that
    // level before the player ever gets there.
    for (const MonoProgressButton* button : scene.FindComponents<MonoProgressButton>(true)) {
        RequireModels(ZombieOf(installer, button->zombieType), button->maxLevel, button->Object(),
                      "MonoProgressButton.maxLevel");
    }
    for (const SoldierSpawnManager* manager : scene.FindComponents<SoldierSpawnManager>(true)) {
        for (const Engine::Handle<SoldierSpawner>& spawner : manager->soldierSpawner) {
            // Empty entries in the manager's list are passed over; the soldier's kind comes from
            // the spawner, but its level from the manager.
            if (const SoldierSpawner* point = spawner.Get()) {
                RequireModels(SoldierOf(installer, point->soldierType), manager->soldierLevel, manager->Object(),
                              "SoldierSpawnManager.soldierLevel");
            }
        }
    }
}
