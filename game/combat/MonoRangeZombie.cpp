#include "game/combat/MonoRangeZombie.h"

#include "game/combat/AbilityBase.h"
#include "game/combat/FireAbility.h"
#include "game/combat/ParabolicAbility.h"

#include <stdexcept>
#include <string>

using Core::Scripts::Ability::AbilityBase;
using Core::Scripts::Ability::FireAbility;
using Core::Scripts::Ability::ParabolicAbility;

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
    auto base = std::make_unique<AbilityBase>(Damage);
    switch (level) {
    case 1:
        Ability = std::make_unique<ParabolicAbility>(
            std::move(base), GetTransform(), Required(lvl1Projectile, "lvl1Projectile"),
            Required(lvl1Consequence, "lvl1Consequence"), parabolic, ProjectileSpeed);
        break;
    case 2:
        Ability =
            std::make_unique<FireAbility>(std::move(base), GetTransform(), Required(lvl2Projectile, "lvl2Projectile"),
                                          Required(lvl2Consequence, "lvl2Consequence"), parabolic, ProjectileSpeed);
        break;
    case 3:
        Ability = std::make_unique<ParabolicAbility>(
            std::move(base), GetTransform(), Required(lvl3Projectile, "lvl3Projectile"),
            Required(lvl3Consequence, "lvl3Consequence"), parabolic, ProjectileSpeed);
        break;
    default: Ability = std::move(base); break;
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
