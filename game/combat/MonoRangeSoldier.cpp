/*
 * Arms a soldier with bullets by wrapping the plain damage layer in a BulletAbility, built anew at
 * each Initialize once the shared soldier setup is done.
 */
#include "game/combat/MonoRangeSoldier.h"

#include "game/combat/AbilityBase.h"
#include "game/combat/BulletAbility.h"

#include <stdexcept>

void MonoRangeSoldier::VisitFields(Engine::FieldVisitor& fields) {
    MonoSoldier::VisitFields(fields);
    fields.Field("bullet", bullet);
}

void MonoRangeSoldier::Initialize(std::function<void(ECreatureType)> deadCallback, int level) {
    MonoSoldier::Initialize(std::move(deadCallback), level);
    const Engine::SceneObject* shot = bullet.Get();
    // An empty handle stops here, before this method replaces Ability, because the template is
    // dereferenced below.
    if (shot == nullptr) {
        throw std::invalid_argument("MonoRangeSoldier '" + Object().Name() + "': bullet is not set");
    }
    Ability = std::make_unique<Core::Scripts::Ability::BulletAbility>(
        std::make_unique<Core::Scripts::Ability::AbilityBase>(Damage), GetTransform(), *shot, BulletSpeed);
}
