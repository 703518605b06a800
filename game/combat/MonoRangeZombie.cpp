#include "game/combat/MonoRangeZombie.h"

#include "game/combat/AbilityBase.h"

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
    Ability = std::make_unique<Core::Scripts::Ability::AbilityBase>(Damage);
}
