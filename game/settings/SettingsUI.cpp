/*
 * Keeps the two toggles, the settings service and the save store in step. Construct must come
 * first, since it stores the two pointers the other methods use and applies the saved choices. A
 * click then changes the toggle and the service at once, while the store is written only in Back.
 */
#include "game/settings/SettingsUI.h"

#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/SaveKeys.h"

#include <stdexcept>
#include <string>

namespace Extension {

void SettingsUI::Construct(ISettingService& settingService, Engine::SaveStore& saveStore) {
    _settingService = &settingService;
    _saveStore = &saveStore;
    // Has to precede ApplySaved, which dereferences all three handles.
    CheckDesignerData();
    // The panel starts hidden: the saved switches hold from the scene's first frame, not from
    // its first opening.
    ApplySaved();
}

void SettingsUI::ApplySaved() {
    PerformTurnSound(LoadSaved(*_saveStore, SaveKeys::Sound()));
    PerformTurnVibrations(LoadSaved(*_saveStore, SaveKeys::Vibration()));
}

void SettingsUI::CheckDesignerData() const {
    const auto missing = [this](const char* field) {
        return std::invalid_argument("SettingsUI on '" + Object().Name() + "': field '" + field + "' is not set");
    };
    if (!sound) {
        throw missing("sound");
    }
    if (!vibration) {
        throw missing("vibration");
    }
    if (!soundSource) {
        throw missing("soundSource");
    }
}

void SettingsUI::OnFirstFrame() { ApplySaved(); }

void SettingsUI::ShowSettings() { Object().SetActive(true); }

void SettingsUI::Back() {
    // Sound is read from the audio source and vibration from its sprite, because these hold the
    // panel's own state.
    Save(*_saveStore, SaveKeys::Sound(), !soundSource->mute);
    Save(*_saveStore, SaveKeys::Vibration(), vibration->sprite == on);
    Object().SetActive(false);
}

bool SettingsUI::OpenURL(std::string_view url) { return App().Services().urlOpener.Open(url); }

// The current mute flag is the new sound state: muted (true) turns sound on, and PerformTurnSound
// then stores the opposite, false, in mute.
void SettingsUI::TurnSound() { PerformTurnSound(soundSource->mute); }

void SettingsUI::TurnVibro() {
    // Only the `off` sprite turns vibration on; a toggle showing any other sprite is switched off.
    const bool value = vibration->sprite == off;
    vibration->sprite = value ? on : off;
    PerformTurnVibrations(value);
}

void SettingsUI::PerformTurnSound(bool value) {
    _settingService->ChangeSoundState(value);
    soundSource->mute = !value;
    sound->sprite = value ? on : off;
}

void SettingsUI::PerformTurnVibrations(bool value) {
    vibration->sprite = value ? on : off;
    _settingService->ChangeVibrationState(value);
}

void SettingsUI::BindClickActions(Engine::ClickActionTable& table) {
    table.Bind("ShowSettings", *this, &SettingsUI::ShowSettings);
    table.Bind("Back", *this, &SettingsUI::Back);
    table.Bind("TurnSound", *this, &SettingsUI::TurnSound);
    table.Bind("TurnVibro", *this, &SettingsUI::TurnVibro);
    // A click has no use for the result, so it is dropped here.
    table.Bind("OpenURL", [this](const std::string& url) { (void)OpenURL(url); });
}

} // namespace Extension
