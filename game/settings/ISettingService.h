#pragma once

namespace Extension {

// Whether the game may play sounds and may vibrate, held in memory for this scene. The saved
// choices reach it through the settings panel; until then both are allowed.
class ISettingService {
public:
    virtual ~ISettingService() = default;

    virtual bool SoundState() const = 0;
    virtual void ChangeSoundState(bool state) = 0;
    virtual bool VibroState() const = 0;
    virtual void ChangeVibrationState(bool state) = 0;
};

} // namespace Extension
