#pragma once

class ITarget;

// The damage-dealing chain of a creature: a plain ability at the bottom, decorators over it.
class IAbility {
public:
    virtual ~IAbility() = default;

    // The damage of the innermost plain ability of the chain.
    virtual int GetDamage() const = 0;
    // Delivers one blow to `target`, directly or by a projectile.
    virtual void ApplyDamage(ITarget& target) = 0;
};
