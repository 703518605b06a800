#pragma once

// The energy budget from which zombies are paid.
class IEnergyService {
public:
    virtual ~IEnergyService() = default;

    // Refills the budget to its maximum.
    virtual void Reset() = 0;
    virtual int Energy() const = 0;
    // Stores `value`, clamped to the maximum; a negative value is ignored.
    virtual void SetEnergy(int value) = 0;
};
