#pragma once

#include "game/shared/IAbility.h"
#include "game/shared/ITarget.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace Core::Scripts::Ability {

// The base of every decorator layer: it owns the lower layer and by default hands everything
// down to it. Decorators change how a blow is delivered, never its damage.
class AbilityUpgrade : public IAbility {
public:
    int GetDamage() const override { return Ability->GetDamage(); }
    void ApplyDamage(ITarget& target) override { Ability->ApplyDamage(target); }

protected:
    // Throws std::invalid_argument for a missing lower layer.
    explicit AbilityUpgrade(std::unique_ptr<IAbility> ability) : Ability(std::move(ability)) {
        if (!Ability) {
            throw std::invalid_argument("AbilityUpgrade: ability: a decorator needs a lower layer");
        }
    }

    const std::unique_ptr<IAbility> Ability;
};

} // namespace Core::Scripts::Ability
