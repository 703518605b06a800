/*
 * Gives a zombie a different attack per level and keeps its throws across pooled lives. Initialize
 * picks the attack: Throw builds a level's ability on first need and stores it in _throws, while
 * Ability receives a thin SharedAbility over it, so replacing Ability later leaves the stored
 * throw intact. _lobbed points at the stored parabolic throws, whose impacts HideImpacts clears at
 * death and at the start of a life.
 */
#include "game/combat/MonoRangeZombie.h"

#include "game/combat/AbilityBase.h"
#include "game/combat/FireAbility.h"
#include "game/combat/ParabolicAbility.h"
#include "game/combat/SharedAbility.h"

#include <stdexcept>
#include <string>

using Core::Scripts::Ability::AbilityBase;
using Core::Scripts::Ability::FireAbility;
using Core::Scripts::Ability::ParabolicAbility;
using Core::Scripts::Ability::SharedAbility;

void MonoRangeZombie::VisitFields(Engine::FieldVisitor& fields) {
    MonoZombie::VisitFields(fields);
    fields.Field("lvl1Projectile", lvl1Projectile);
    fields.Field("lvl2Projectile", lvl2Projectile);
    fields.Field("lvl3Projectile", lvl3Projectile);
    fields.Field("lvl1Consequence", lvl1Consequence);
    fields.Field("lvl2Consequence", lvl2Consequence);
    fields.Field("lvl3Consequence", lvl3Consequence);
    fields.Field("parabolic", parabolic);
}

void MonoRangeZombie::Initialize(std::function<void(ECreatureType)> callback, int level) {
    MonoZombie::Initialize(std::move(callback), level);
    // Covers the kept throws of all levels, since this instance may have spent its last life at
    // another one.
    HideImpacts();
    if (level >= 1 && level <= ThrowLevels) {
        Ability = std::make_unique<SharedAbility>(Throw(level));
    } else {
        Ability = std::make_unique<AbilityBase>(Damage);
    }
}

void MonoRangeZombie::PerformDieInvoke() {
    // Comes before the base call, which hands the zombie back for reuse.
    HideImpacts();
    MonoZombie::PerformDieInvoke();
}

std::shared_ptr<IAbility> MonoRangeZombie::Throw(int level) {
    // Levels count from 1 and slots from 0, so level 3 uses slot 2; Initialize keeps other levels
    // away from this index. The slot stays empty if Required throws, so a later call tries again.
    std::shared_ptr<IAbility>& kept = _throws[static_cast<std::size_t>(level - 1)];
    if (kept) {
        return kept;
    }
    auto base = std::make_unique<AbilityBase>(Damage);
    switch (level) {
    case 1:
    case 3: {
        // Only the chosen side of each conditional is evaluated, so level 1 works without the
        // level 3 fields being set.
        const bool first = level == 1;
        auto lobbed = std::make_shared<ParabolicAbility>(
            std::move(base), GetTransform(),
            first ? Required(lvl1Projectile, "lvl1Projectile") : Required(lvl3Projectile, "lvl3Projectile"),
            first ? Required(lvl1Consequence, "lvl1Consequence") : Required(lvl3Consequence, "lvl3Consequence"),
            parabolic, ProjectileSpeed);
        // Taken before the move empties lobbed; it stays valid because a filled slot in _throws is
        // not replaced.
        _lobbed[static_cast<std::size_t>(level - 1)] = lobbed.get();
        kept = std::move(lobbed);
        break;
    }
    default:
        kept =
            std::make_shared<FireAbility>(std::move(base), GetTransform(), Required(lvl2Projectile, "lvl2Projectile"),
                                          Required(lvl2Consequence, "lvl2Consequence"), parabolic, ProjectileSpeed);
        break;
    }
    return kept;
}

// Null when the current level has a slot that Throw has not filled yet.
const IAbility* MonoRangeZombie::Throwing() const {
    const int level = Level();
    return level >= 1 && level <= ThrowLevels ? _throws[static_cast<std::size_t>(level - 1)].get() : GetAbility();
}

std::size_t MonoRangeZombie::ThrowObjects() const {
    std::size_t objects = 0;
    for (std::size_t level = 0; level < _throws.size(); ++level) {
        // A lobbed throw counts as projectile plus impact, the burning one as a single object:
        // lives at levels 1 and 2 give 2 + 1 = 3.
        objects += !_throws[level] ? 0 : _lobbed[level] != nullptr ? 2 : 1;
    }
    return objects;
}

void MonoRangeZombie::HideImpacts() {
    for (ParabolicAbility* lobbed : _lobbed) {
        if (lobbed != nullptr) {
            lobbed->HideImpact();
        }
    }
}

Engine::SceneObject& MonoRangeZombie::Required(const Engine::Handle<Engine::SceneObject>& field,
                                               const char* name) const {
    Engine::SceneObject* object = field.Get();
    if (object == nullptr) {
        throw std::invalid_argument("MonoRangeZombie '" + Object().Name() + "': " + name + " is not set");
    }
    return *object;
}
