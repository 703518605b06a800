/*
 * Builds an input asset from a JSON document and keeps raw pointers to its keyboard map and
 * actions. Dispose clears those pointers together with the asset they were looked up in; after
 * that Enable and Disable do nothing, while Keyboard and asset throw.
 */
#include "game/settings/Controls.h"

#include "engine/input/InputActionError.h"
#include "game/settings/ControlsJson.h"

#include <stdexcept>

namespace Core::Scripts::Input {

Controls::Controls(Engine::InputSystem& input) : Controls(ControlsJson(), input) {}

// _asset is declared first in the class, so it is built before the lookups that read it; moving it
// below the pointers would break them.
Controls::Controls(std::string_view json, Engine::InputSystem& input)
    : _asset(Engine::InputActionAsset::FromJson(json, input)), m_Keyboard(&_asset->FindMap("Keyboard")),
      m_Keyboard_Pause(&m_Keyboard->FindAction("Pause")), m_Keyboard_Debug(&m_Keyboard->FindAction("Debug")),
      m_Keyboard_Restart(&m_Keyboard->FindAction("Restart")) {}

void Controls::Dispose() {
    _asset.reset();
    m_Keyboard = nullptr;
    m_Keyboard_Pause = nullptr;
    m_Keyboard_Debug = nullptr;
    m_Keyboard_Restart = nullptr;
}

void Controls::Enable() {
    if (_asset) {
        _asset->Enable();
    }
}

void Controls::Disable() {
    if (_asset) {
        _asset->Disable();
    }
}

Controls::KeyboardActions Controls::Keyboard() {
    if (!_asset) {
        throw std::logic_error("Controls: the keyboard actions were used after Dispose()");
    }
    return KeyboardActions(*this);
}

const Engine::InputActionAsset& Controls::asset() const {
    if (!_asset) {
        throw std::logic_error("Controls: the asset was used after Dispose()");
    }
    return *_asset;
}

const Engine::InputControlScheme& Controls::NewcontrolschemeScheme() {
    // -1 means not looked up yet; a failed lookup leaves it at -1, so the next call searches and
    // throws again.
    if (m_NewcontrolschemeSchemeIndex == -1) {
        m_NewcontrolschemeSchemeIndex = asset().FindControlSchemeIndex("New control scheme");
        if (m_NewcontrolschemeSchemeIndex == -1) {
            throw Engine::InputActionError("Controls: the document '" + asset().Name() +
                                           "' has no control scheme 'New control scheme'");
        }
    }
    return asset().ControlSchemes().at(static_cast<std::size_t>(m_NewcontrolschemeSchemeIndex));
}

} // namespace Core::Scripts::Input
