/*
 * Building the asset and finding the map and its five actions happens once, in the constructor, so
 * the accessors only follow stored pointers.
 */
#include "game/spawning/PlayerInput.h"

#include "game/spawning/PlayerInputJson.h"

PlayerInput::PlayerInput(Engine::InputSystem& input) : PlayerInput(PlayerInputJson(), input) {}

// The initialisers run in the header's declaration order: `_asset` must stay declared before
// `m_Player`, and `m_Player` before the actions found through it.
PlayerInput::PlayerInput(std::string_view json, Engine::InputSystem& input)
    : _asset(Engine::InputActionAsset::FromJson(json, input)),
      m_Player(&_asset->FindMap("Player")),
      m_Player_TouchPosition(&m_Player->FindAction("TouchPosition")),
      m_Player_TouchDelta(&m_Player->FindAction("TouchDelta")),
      m_Player_Touch(&m_Player->FindAction("Touch")),
      m_Player_Move(&m_Player->FindAction("Move")),
      m_Player_Back(&m_Player->FindAction("Back")) {}

int PlayerInput::TouchSchemeIndex() {
    // -1 stands for an index not looked up yet.
    if (m_TouchSchemeIndex == -1) {
        m_TouchSchemeIndex = _asset->FindControlSchemeIndex("Touch");
    }
    return m_TouchSchemeIndex;
}

int PlayerInput::KeyboardSchemeIndex() {
    if (m_KeyboardSchemeIndex == -1) {
        m_KeyboardSchemeIndex = _asset->FindControlSchemeIndex("Keyboard");
    }
    return m_KeyboardSchemeIndex;
}
