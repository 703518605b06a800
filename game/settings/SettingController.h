#pragma once

#include "game/settings/ISettingService.h"

namespace Extension {

// The settings service: two switches, both on for every new scene. It keeps nothing between runs
// and raises nothing when a switch changes; readers ask it at every use.
class SettingController final : public ISettingService {
public:
    SettingController() = default;

    bool SoundState() const override { return _soundState; }
    void ChangeSoundState(bool state) override { _soundState = state; }
    bool VibroState() const override { return _vibroState; }
    void ChangeVibrationState(bool state) override { _vibroState = state; }

private:
    bool _soundState = true;
    bool _vibroState = true;
};

} // namespace Extension
