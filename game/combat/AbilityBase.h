#pragma once

#include "game/shared/IAbility.h"
#include "game/shared/ITarget.h"

namespace Core::Scripts::Ability {

// The plain ability at the bottom of every chain: one direct blow of a fixed damage.
class AbilityBase final : public IAbility {
public:
    explicit AbilityBase(int damage) : _damage(damage) {}

    int GetDamage() const override { return _damage; }
    void ApplyDamage(ITarget& target) override { target.Attack(_damage); }

private:
    const int _damage;
};

} // namespace Core::Scripts::Ability
