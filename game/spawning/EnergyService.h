#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/spawning/EnergyDto.h"
#include "game/spawning/IEnergyService.h"

// The energy budget with its bar and its "current / maximum" label, which always show the
// current value. The energy stays between 0 and the maximum: writes above it are clamped and
// negative writes change nothing, display included.
class EnergyService final : public IEnergyService {
public:
    // Starts full. Throws std::invalid_argument for a negative maximum or a missing slider or
    // label.
    explicit EnergyService(const EnergyDto& energyDto);

    void Reset() override { SetEnergy(_maxEnergy); }
    int Energy() const override { return _energy; }
    void SetEnergy(int value) override;

private:
    void ChangeValue();

    int _energy = 0;
    int _maxEnergy = 0;
    Engine::Handle<Engine::Slider> _slider;
    Engine::Handle<Engine::Label> _energyLabel;
};
