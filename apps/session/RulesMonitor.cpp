/*
 * Compares the live scene with what earlier frames recorded and throws RuleBroken at the first
 * rule that does not hold. Check drives everything: it picks up a new fight scene, then runs the
 * freeze, barricade, creature, ground and growth passes in turn. The creature pass carries each
 * life from one frame to the next, while the growth pass does its comparing only on the frame a
 * level starts, using a SceneCensus. NewScene drops the per-scene records, but the baselines for
 * objects, level starts and handlers outlive a scene load, so a reloaded level is measured against
 * earlier rounds.
 */
#include "apps/session/RulesMonitor.h"

#include "apps/session/SceneServices.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/combat/MonoBarricade.h"
#include "game/combat/MonoEntity.h"
#include "game/combat/MonoRangeZombie.h"
#include "game/combat/MonoSoldier.h"
#include "game/combat/MonoZombie.h"
#include "game/composition/GameInstaller.h"
#include "game/level/ISceneService.h"
#include "game/spawning/MonoDrawerController.h"

#include <cmath>
#include <sstream>

namespace {

using Core::Scripts::Entities::MonoEntity;

// Counts the object itself plus all its descendants: a leaf gives 1, a parent with two leaf
// children gives 3.
std::size_t SubtreeSize(const Engine::SceneObject& object) {
    std::size_t size = 1;
    for (std::size_t child = 0; child < object.ChildCount(); ++child) {
        size += SubtreeSize(object.GetChild(child));
    }
    return size;
}

// An empty handle adds no entry, so CheckGrowth then allows no objects for that pool.
template <class T>
void AddTemplate(std::map<std::string, std::size_t>& sizes, const char* pool, const Engine::Handle<T>& handle) {
    if (const T* component = handle.Get()) {
        sizes[pool] = SubtreeSize(component->Object());
    }
}

// Objects per instance of each pool, from the templates the installer names.
std::map<std::string, std::size_t> InstanceSizes(const GameInstaller& installer) {
    // The keys must be spelled as in SceneCensus::Of, because CheckGrowth looks each one up in the
    // census and counts 0 objects for a key it does not find.
    std::map<std::string, std::size_t> sizes;
    AddTemplate(sizes, "MeleeZombie", installer.meleeZombie);
    AddTemplate(sizes, "RangeZombie", installer.rangeZombie);
    AddTemplate(sizes, "MutantZombie", installer.mutantZombie);
    AddTemplate(sizes, "MeleeSoldier", installer.meleeSoldier);
    AddTemplate(sizes, "RangeSoldier", installer.rangeSoldier);
    AddTemplate(sizes, "Particles", installer.monoParticles);
    AddTemplate(sizes, "EnergyText", installer.monoEnergyText);
    return sizes;
}

std::string Describe(const Engine::Component& component) {
    std::ostringstream text;
    const Engine::Vector3 at = component.GetTransform().Position();
    text << '"' << component.Object().Path() << "\" (" << component.TypeName() << ") at (" << at.x << ", " << at.y
         << ", " << at.z << ")";
    return text.str();
}

// Works on the offset from the centre in the box's own axes and ignores height. A positive inset
// shrinks the box on each side: with a half extent of 1 and an inset of 0.02, a local x of 0.97 is
// inside and 0.99 is not.
bool InsideFootprint(const Engine::ColliderShape& box, Engine::Vector3 point, float inset) {
    const Engine::Vector3 local = box.ToLocal(point - box.center);
    return std::abs(local.x) < box.halfExtents.x - inset && std::abs(local.z) < box.halfExtents.z - inset;
}

// A panel the scene lacks counts as not shown.
bool Shown(const Engine::Scene& scene, std::string_view name) {
    const Engine::SceneObject* object = scene.FindObject(name, true);
    return object != nullptr && object->ActiveInHierarchy();
}

} // namespace

// The base class is initialised before the members, so the message is built from rule before the
// move takes its text away.
RuleBroken::RuleBroken(std::string rule, long long frame, int level, std::string detail)
    : std::runtime_error("world rule \"" + rule + "\" broken at frame " + std::to_string(frame) + ", level " +
                         std::to_string(level) + ": " + detail),
      _rule(std::move(rule)), _frame(frame), _level(level) {}

void RulesMonitor::Check(Engine::Scene& scene, float frameSeconds) {
    // Counted before the installer test, so frames of the splash and loading screens are part of
    // the number a broken rule reports.
    ++_frame;
    const GameInstaller* installer = scene.FindComponent<GameInstaller>(true);
    if (installer == nullptr) {
        // Forgetting the scene sends the next one with an installer through NewScene.
        _scene = nullptr;
        return; // the splash and loading screens hold no fight
    }
    // Has to come before the passes: _lives holds bare component pointers that CheckCreatures
    // dereferences, and they must not outlast the scene they came from.
    if (_scene != &scene || _sceneWatch.Expired()) {
        NewScene(scene, installer->Watch());
    }
    if (const ISceneService* levels = FindSceneService<ISceneService>(scene)) {
        _level = levels->LevelToUi();
    }
    CheckFreeze(scene);
    CheckBarricades(scene);
    CheckCreatures(scene, frameSeconds);
    CheckGround(scene);
    CheckGrowth(scene);
}

void RulesMonitor::NewScene(Engine::Scene& scene, Engine::LifeWatch watch) {
    _scene = &scene;
    _sceneWatch = std::move(watch);
    _lives.clear();
    _barricadeHealth.clear();
    _soldiersAlive = false;
    // With this cleared, a drawer that is already active in the scene's first checked frame still
    // counts as a level start.
    _drawing = false;
    // Taking a census also makes the declared pools that do not exist yet, so _poolStart holds
    // what each pool begins with.
    const SceneCensus census = SceneCensus::Of(scene);
    _poolStart = census.pooled;
    // Peaks of pool use belong to the old scene's pools; if kept, they would let a new pool make
    // more instances than it ever had in use.
    std::erase_if(_peakAlive, [](const auto& entry) { return entry.first.ends_with(" in use"); });
}

void RulesMonitor::CheckFreeze(Engine::Scene& scene) const {
    const float timeScale = scene.App().GetTime().TimeScale();
    for (const char* panel : {"MainMenu", "ExitDialog"}) {
        // The comparison is exact: a clock merely slowed to 0.01 breaks the rule too.
        if (Shown(scene, panel) && timeScale != 0.0f) {
            Broken("freeze", std::string(panel) + " is shown while the time scale is " + std::to_string(timeScale));
        }
    }
}

void RulesMonitor::CheckBarricades(Engine::Scene& scene) const {
    const std::vector<MonoEntity*> creatures = scene.FindComponents<MonoEntity>();
    for (const MonoBarricade* barricade : scene.FindComponents<MonoBarricade>()) {
        const auto* box = barricade->Object().GetComponent<Engine::BoxCollider>();
        if (barricade->IsDead() || box == nullptr || !box->Enabled()) {
            continue;
        }
        const Engine::ColliderShape shape = box->WorldShape();
        for (const MonoEntity* creature : creatures) {
            if (!creature->IsDead() &&
                InsideFootprint(shape, creature->GetTransform().Position(), BarricadeTolerance)) {
                Broken("barricade",
                       Describe(*creature) + " stands inside the standing barricade " + Describe(*barricade));
            }
        }
    }
}

void RulesMonitor::CheckCreatures(Engine::Scene& scene, float frameSeconds) {
    // Lives seen last frame that are over now.
    for (auto it = _lives.begin(); it != _lives.end();) {
        // The keys were stored from MonoEntity pointers, so the cast must go back to that same
        // type; a derived type here would not be a valid round trip.
        const auto* creature = static_cast<const MonoEntity*>(it->first);
        const Life& life = it->second;
        const bool over =
            creature->IsDead() || creature->Lives() != life.lives || !creature->Object().ActiveInHierarchy();
        if (!over) {
            ++it;
            continue;
        }
        // A changed count, say 3 recorded and 4 now, means the creature has already begun another
        // life. Its health then belongs to the new life and says nothing about the death, so only
        // an unchanged count is judged.
        if (creature->Lives() == life.lives) {
            const int health = creature->GetHealth();
            if (health > 0) {
                Broken("death", Describe(*creature) + " died with " + std::to_string(health) + " health left");
            }
            // _soldiersAlive still holds the previous check's answer here, since it is replaced
            // only after the loop below.
            if (life.zombie && health <= InstantKillHealth && _soldiersAlive) {
                Broken("death", Describe(*creature) + " was killed at once (the finish) while a soldier was alive");
            }
        }
        it = _lives.erase(it);
    }

    bool soldiersAlive = false;
    std::map<std::string, std::size_t> alive;
    for (const MonoEntity* creature : scene.FindComponents<MonoEntity>()) {
        if (creature->IsDead()) {
            continue;
        }
        const bool zombie = dynamic_cast<const MonoZombie*>(creature) != nullptr;
        soldiersAlive = soldiersAlive || !zombie;
        std::string kind(creature->TypeName());
        // Strips a leading "Mono", so "MonoMeleeZombie" is counted as "MeleeZombie"; a name
        // without that prefix is kept whole.
        alive[kind.rfind("Mono", 0) == 0 ? kind.substr(4) : kind] += 1;

        Life& life = _lives[creature];
        // A fresh entry has lives 0, so a creature in its first or a later life gets its baseline
        // here. Blows() is taken as the starting point, which keeps blows from before this moment
        // out of the cadence check.
        if (life.lives != creature->Lives()) {
            life = Life{creature->Lives(), creature->GetHealth(), creature->Blows(), 0.0f, false, false, zombie};
        }
        life.health = creature->GetHealth();
        if (const long long struck = creature->Blows() - life.blows; struck > 0) {
            if (struck > 1) {
                Broken("cadence", Describe(*creature) + " struck " + std::to_string(struck) + " blows in one frame");
            }
            const float since = creature->LastBlowTime() - life.lastBlow;
            const float cooldown = creature->GetCooldown();
            // The first blow seen in a life has no predecessor to measure from, hence the struck
            // test. With a cooldown of 1 s and a frame of 0.02 s the limit is 0.979 s: a gap of
            // 0.98 s passes and 0.97 s breaks the rule.
            if (life.struck && since < cooldown - frameSeconds - 1e-3f) {
                Broken("cadence", Describe(*creature) + " struck again " + std::to_string(since) +
                                      " s after its last blow; its cooldown is " + std::to_string(cooldown) + " s");
            }
            life.struck = true;
            life.lastBlow = creature->LastBlowTime();
            life.blows = creature->Blows();
            _blows += struck;
        }
        if (const auto* soldier = dynamic_cast<const MonoSoldier*>(creature)) {
            // Counted on the first entry only, so a soldier who leaves and returns within one life
            // adds 1 in total.
            if (soldier->InBarricade() && !life.sheltered) {
                ++_shelters;
            }
            life.sheltered = life.sheltered || soldier->InBarricade();
        }
    }
    _soldiersAlive = soldiersAlive;
    for (const auto& [kind, count] : alive) {
        _peakAlive[kind] = std::max(_peakAlive[kind], count);
    }

    for (const MonoBarricade* barricade : scene.FindComponents<MonoBarricade>(true)) {
        const auto [it, added] = _barricadeHealth.try_emplace(barricade, barricade->health);
        // The first sight of a barricade only records its health. Later, any drop between two
        // checks counts as one hit, however large, and a rise just moves the baseline.
        if (!added && barricade->health < it->second) {
            ++_barricadeHits;
        }
        it->second = barricade->health;
    }
}

void RulesMonitor::CheckGround(Engine::Scene& scene) const {
    const int groundLayer = scene.App().Layers().NameToLayer("Ground");
    std::vector<Engine::ColliderShape> grounds;
    for (const Engine::BoxCollider* box : scene.FindComponents<Engine::BoxCollider>()) {
        if (box->Enabled() && box->Object().Layer() == groundLayer) {
            grounds.push_back(box->WorldShape());
        }
    }
    for (const MonoEntity* creature : scene.FindComponents<MonoEntity>()) {
        if (creature->IsDead()) {
            continue;
        }
        const Engine::Vector3 at = creature->GetTransform().Position();
        bool standing = false;
        for (const Engine::ColliderShape& ground : grounds) {
            // The top is taken straight up from the centre, which fits ground boxes that are not
            // tilted. A centre at y 0 with a half extent of 0.5 has its top at 0.5, so a creature
            // stands on it from about 0.45 to 0.55.
            const float top = ground.center.y + ground.halfExtents.y;
            standing = standing || (InsideFootprint(ground, at, 0.0f) && std::abs(at.y - top) <= GroundTolerance);
        }
        if (!standing) {
            Broken("ground", Describe(*creature) + " does not stand on the ground of an active battlefield");
        }
    }
}

void RulesMonitor::CheckGrowth(Engine::Scene& scene) {
    const auto* drawer = scene.FindComponent<MonoDrawerController>(true);
    const bool drawing = drawer != nullptr && drawer->Enabled() && drawer->Object().ActiveInHierarchy();
    // True only on the frame the drawer turns active, so one level start is checked once however
    // long the drawing lasts.
    const bool levelStarts = drawing && !_drawing;
    _drawing = drawing;
    const SceneCensus census = SceneCensus::Of(scene);
    // Runs on every frame, before the early return, because a peak reached in mid-fight would be
    // missed if only level starts were sampled.
    for (const auto& [pool, active] : census.active) {
        _peakAlive[pool + " in use"] = std::max(_peakAlive[pool + " in use"], active);
    }
    if (!levelStarts) {
        return;
    }
    ++_levelStarts;
    for (const auto& [pool, made] : census.pooled) {
        // A pool made with 5 instances that once had 8 in use may hold 8; a ninth breaks the rule.
        const std::size_t allowed = std::max(_poolStart[pool], _peakAlive[pool + " in use"]);
        if (made > allowed) {
            Broken("growth", "the " + pool + " pool made " + std::to_string(made) + " instances, but at most " +
                                 std::to_string(allowed) + " were ever in use at once");
        }
    }
    // Never null here, since Check returns early for a scene without an installer.
    const GameInstaller& installer = *scene.FindComponent<GameInstaller>(true);
    // What the pools and the battlefields hold, and the throws each range zombie made once, are
    // bounded by design; everything else must stay as it was.
    std::size_t bounded = 0;
    for (const auto& [pool, size] : InstanceSizes(installer)) {
        bounded += census.pooled.count(pool) != 0 ? census.pooled.at(pool) * size : 0;
    }
    for (const auto& level : installer.sceneControllerDto.LevelObjectsAndOffset) {
        if (const Engine::SceneObject* battlefield = level.Key().Get()) {
            bounded += SubtreeSize(*battlefield);
        }
    }
    for (const MonoRangeZombie* zombie : scene.FindComponents<MonoRangeZombie>(true)) {
        bounded += zombie->ThrowObjects();
    }
    // The counts are unsigned, so the min keeps the difference at 0 instead of wrapping: 100
    // objects with 120 bounded gives 0.
    const std::size_t outsidePools = census.objects - std::min(census.objects, bounded);
    // The first level start seen sets the baseline, and it is never raised or lowered afterwards,
    // so slow growth over many levels still adds up to a break.
    if (!_objectsOutsidePools) {
        _objectsOutsidePools = outsidePools;
    } else if (outsidePools > *_objectsOutsidePools) {
        Broken("growth", "objects outside the pools at this level's start: " + std::to_string(outsidePools) +
                             ", at the first level's: " + std::to_string(*_objectsOutsidePools));
    }
    // Routines, tweens and handlers follow what the level itself spawns, so a level is compared
    // with its own earlier starts: from the second round on, nothing may have grown.
    const auto inUse = [&census](const char* pool) {
        const auto it = census.active.find(pool);
        return it != census.active.end() ? it->second : 0;
    };
    LevelStartCounts counts{census.routines, census.tweens, inUse("Particles"), inUse("EnergyText")};
    const auto [earlier, first] = _levelStartCounts.try_emplace(_level, counts);
    // A level's first start only records its counts; the comparisons below and CheckHandlers run
    // from its second start on.
    if (first) {
        return;
    }
    const auto grew = [this](const std::string& what, std::size_t now, std::size_t before) {
        if (now > before) {
            Broken("growth", what + " at this level's start: " + std::to_string(now) +
                                 ", at its first start: " + std::to_string(before));
        }
    };
    // Effects still playing from the last fight own their routine or tweens for a moment longer.
    const LevelStartCounts& before = earlier->second;
    // Only effects beyond the earlier start's earn an allowance; having fewer gives 0 and does not
    // tighten the limit.
    const std::size_t moreParticles = counts.particles - std::min(counts.particles, before.particles);
    const std::size_t moreTexts = counts.energyTexts - std::min(counts.energyTexts, before.energyTexts);
    // So do the creatures just placed (their pop-in, their first steps), one each.
    std::size_t creatures = 0;
    for (const MonoEntity* creature : scene.FindComponents<MonoEntity>()) {
        creatures += creature->IsDead() ? 0 : 1;
    }
    grew("routines", counts.routines, before.routines + moreParticles * RoutinesPerParticles + creatures);
    // For example, 10 tweens and 2 texts before, with 3 texts and 5 living creatures now, allow 10
    // + 1 * 4 + 5 = 19 tweens.
    grew("tweens", counts.tweens, before.tweens + moreTexts * TweensPerEnergyText + creatures);
    CheckHandlers(scene, census);
}

// Each button answers a click once; the fight's events hold at most one handler per pooled
// creature (each subscribes once for its whole time in the pool) beyond those of the first
// level's start; every other event keeps the handlers it had then.
void RulesMonitor::CheckHandlers(Engine::Scene& scene, const SceneCensus& census) {
    // Checked on each call, including the one that only stores the handler baseline, because this
    // limit needs no earlier count.
    for (Engine::Button* button : scene.FindComponents<Engine::Button>(true)) {
        if (button->OnClick().HandlerCount() > 1) {
            Broken("growth", "button \"" + button->Object().Path() + "\" holds " +
                                 std::to_string(button->OnClick().HandlerCount()) + " click handlers");
        }
    }
    std::size_t creatures = 0;
    for (const char* pool : {"MeleeZombie", "RangeZombie", "MutantZombie", "MeleeSoldier", "RangeSoldier"}) {
        const auto it = census.pooled.find(pool);
        creatures += it != census.pooled.end() ? it->second : 0;
    }
    // The first call stores the counts and compares nothing. CheckGrowth reaches this method only
    // when a level is started again, so the baseline dates from that moment.
    if (!_firstHandlers) {
        _firstHandlers = census.handlers;
        return;
    }
    for (const auto& [event, handlers] : census.handlers) {
        // This entry is a sum over all buttons, which the loop above has already checked one by
        // one.
        if (event == "ButtonClick") {
            continue;
        }
        const bool perCreature = event == "ZombieCreated" || event == "ZombieDead" || event == "SoldierDead";
        const auto had = _firstHandlers->find(event);
        // With 2 ZombieDead handlers in the baseline and 10 pooled creatures, 12 are allowed. The
        // creature total covers all five pools for each of the three events, and an event absent
        // from the baseline starts from 0.
        const std::size_t allowed = (had != _firstHandlers->end() ? had->second : 0) + (perCreature ? creatures : 0);
        if (handlers > allowed) {
            Broken("growth", "handlers of " + event + " at this level's start: " + std::to_string(handlers) +
                                 ", at most " + std::to_string(allowed) + " allowed");
        }
    }
}

void RulesMonitor::Broken(const char* rule, const std::string& detail) const {
    throw RuleBroken(rule, _frame, _level, detail);
}
