#pragma once

#include "game/shared/IAbility.h"
#include "game/shared/ITarget.h"

#include <memory>
#include <utility>

namespace Core::Scripts::Ability {

// A lower layer that a decorator shares with the flights it launched, so that a projectile still
// delivers its hit after its ability was replaced at the thrower's next life.
class SharedAbility final : public IAbility {
public:
    explicit SharedAbility(std::shared_ptr<IAbility> ability) : _ability(std::move(ability)) {}

    // A layer for AbilityUpgrade over `ability`; null for a null ability, which the decorator
    // base refuses with its own error.
    static std::unique_ptr<IAbility> Over(const std::shared_ptr<IAbility>& ability) {
        return ability ? std::make_unique<SharedAbility>(ability) : nullptr;
    }

    // The shared lower layer as a decorator's private constructor takes it, apart from the
    // public constructors' unique_ptr.
    struct Lower {
        std::shared_ptr<IAbility> ability;
    };

    int GetDamage() const override { return _ability->GetDamage(); }
    void ApplyDamage(ITarget& target) override { _ability->ApplyDamage(target); }

private:
    std::shared_ptr<IAbility> _ability;
};

} // namespace Core::Scripts::Ability
