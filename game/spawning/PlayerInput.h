#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"

#include <memory>
#include <string_view>

namespace Engine {
class InputSystem;
}

// The game's wrapper around its touch controls: the map "Player" with the pointer position and
// delta, the press, the keyboard move and Back. Each owner (the draw input, the exit dialog)
// makes its own, so each has its own asset registered with the input system for as long as the
// owner lives.
class PlayerInput {
public:
    // A view of the map "Player"; it holds only the wrapper.
    class PlayerActions {
    public:
        explicit PlayerActions(PlayerInput& wrapper) : m_Wrapper(&wrapper) {}
        Engine::InputAction& TouchPosition() const { return *m_Wrapper->m_Player_TouchPosition; }
        Engine::InputAction& TouchDelta() const { return *m_Wrapper->m_Player_TouchDelta; }
        Engine::InputAction& Touch() const { return *m_Wrapper->m_Player_Touch; }
        Engine::InputAction& Move() const { return *m_Wrapper->m_Player_Move; }
        Engine::InputAction& Back() const { return *m_Wrapper->m_Player_Back; }
        Engine::InputActionMap& Get() const { return *m_Wrapper->m_Player; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().IsEnabled(); }

    private:
        PlayerInput* m_Wrapper;
    };

    // Builds the asset from the built-in document. Throws Engine::InputActionError naming a
    // missing map or action.
    explicit PlayerInput(Engine::InputSystem& input);
    // The same from another document, for checking the wrapper against a damaged one.
    PlayerInput(std::string_view json, Engine::InputSystem& input);
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;

    const Engine::InputActionAsset& asset() const { return *_asset; }
    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }
    PlayerActions Player() { return PlayerActions(*this); }
    Engine::InputAction* FindAction(std::string_view name) const { return _asset->TryFindAction(name); }

    // Indices of the control schemes, looked up on first use and kept.
    int TouchSchemeIndex();
    int KeyboardSchemeIndex();

private:
    std::unique_ptr<Engine::InputActionAsset> _asset;
    Engine::InputActionMap* m_Player;
    Engine::InputAction* m_Player_TouchPosition;
    Engine::InputAction* m_Player_TouchDelta;
    Engine::InputAction* m_Player_Touch;
    Engine::InputAction* m_Player_Move;
    Engine::InputAction* m_Player_Back;
    int m_TouchSchemeIndex = -1;
    int m_KeyboardSchemeIndex = -1;
};
