#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ClickReceiver.h"
#include "engine/ui/Image.h"
#include "game/settings/ExitUI.h"
#include "game/settings/ISettingService.h"

#include <string>
#include <string_view>

namespace Extension {

// The settings panel: a sound toggle, a vibration toggle and link buttons. The toggles carry
// their own state (sound is on while soundSource is unmuted, vibration while its image shows
// `on`); the panel pushes each change into the settings service and saves both only on Back.
class SettingsUI : public Engine::Component, public Engine::ClickReceiver {
    ENGINE_COMPONENT(SettingsUI)
public:
    Engine::Handle<ExitUI> exitUI; // kept for the designers, not used by the panel
    std::string off;               // sprite of a toggle that is off
    std::string on;                // sprite of a toggle that is on
    Engine::Handle<Engine::Image> sound;
    Engine::Handle<Engine::Image> vibration;
    Engine::Handle<Engine::AudioSource> soundSource;

    void VisitFields(Engine::FieldVisitor& fields) override {
        fields.Field("exitUI", exitUI);
        fields.Required("off", off);
        fields.Required("on", on);
        fields.Required("sound", sound);
        fields.Required("vibration", vibration);
        fields.Required("soundSource", soundSource);
    }

    // Throws std::invalid_argument naming the object and the field for a missing toggle image
    // or audio source. Applies the saved choices (both default to on) at once, so they hold from
    // the scene's first frame although the panel starts hidden.
    void Construct(ISettingService& settingService, Engine::SaveStore& saveStore);

    // Applies the saved choices again the first time the panel is active.
    void OnFirstFrame() override;

    void ShowSettings();
    // Saves both toggles as shown, then hides the panel.
    void Back();
    // Opens a web address in the browser; anything but an http or https address is refused
    // (and logged) by the platform's opener. True when the address was handed on.
    bool OpenURL(std::string_view url);
    void TurnSound();
    void TurnVibro();

    // The panel's buttons: "ShowSettings", "Back", "TurnSound", "TurnVibro" and "OpenURL" with
    // the address as the button's argument.
    void BindClickActions(Engine::ClickActionTable& table) override;

private:
    void CheckDesignerData() const;
    void ApplySaved();
    void PerformTurnSound(bool value);
    void PerformTurnVibrations(bool value);

    ISettingService* _settingService = nullptr;
    Engine::SaveStore* _saveStore = nullptr;
};

} // namespace Extension
