#include "game/combat/MonoRangeSoldier.h"

#include "game/combat/AbilityBase.h"

void MonoRangeSoldier::VisitFields(Engine::FieldVisitor& fields) {
    MonoSoldier::VisitFields(fields);
    fields.Field("bullet", bullet);
}

void MonoRangeSoldier::Initialize(std::function<void(ECreatureType)> deadCallback, int level) {
    MonoSoldier::Initialize(std::move(deadCallback), level);
    Ability = std::make_unique<Core::Scripts::Ability::AbilityBase>(Damage);
}
