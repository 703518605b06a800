/*
 * Holds the energy value and redraws the slider and label after every accepted change. The
 * constructor checks its setup before the first redraw, because ChangeValue dereferences both
 * handles without testing them.
 */
#include "game/spawning/EnergyService.h"

#include <algorithm>
#include <stdexcept>
#include <string>

EnergyService::EnergyService(const EnergyDto& energyDto)
    : _energy(energyDto.MaxEnergy), _maxEnergy(energyDto.MaxEnergy), _slider(energyDto.Slider),
      _energyLabel(energyDto.EnergyLabel) {
    if (_maxEnergy < 0) {
        throw std::invalid_argument("EnergyDto.MaxEnergy: must be 0 or more, got " + std::to_string(_maxEnergy));
    }
    if (!_slider) {
        throw std::invalid_argument("EnergyDto.Slider: no slider is set");
    }
    if (!_energyLabel) {
        throw std::invalid_argument("EnergyDto.EnergyLabel: no label is set");
    }
    ChangeValue();
}

void EnergyService::SetEnergy(int value) {
    if (value < 0) {
        return;
    }
    // With a maximum of 100, a write of 130 stores 100, while -5 has already returned above.
    _energy = std::min(value, _maxEnergy);
    ChangeValue();
}

void EnergyService::ChangeValue() {
    _slider->SetValue(static_cast<float>(_energy));
    _energyLabel->text = std::to_string(_energy) + " / " + std::to_string(_maxEnergy);
}
