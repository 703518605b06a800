#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputControlScheme.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class InputSystem;
}

namespace Core::Scripts::Input {

// The wrapper around the keyboard's development keys: the map "Keyboard" with Pause (f),
// Debug (d) and Restart (r). Its asset is registered with the input system from construction
// until Dispose() or destruction, whichever comes first.
class Controls {
public:
    // A view of the map "Keyboard"; it holds only the wrapper.
    class KeyboardActions {
    public:
        explicit KeyboardActions(Controls& wrapper) : m_Wrapper(&wrapper) {}
        Engine::InputAction& Pause() const { return *m_Wrapper->m_Keyboard_Pause; }
        Engine::InputAction& Debug() const { return *m_Wrapper->m_Keyboard_Debug; }
        Engine::InputAction& Restart() const { return *m_Wrapper->m_Keyboard_Restart; }
        Engine::InputActionMap& Get() const { return *m_Wrapper->m_Keyboard; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().IsEnabled(); }

    private:
        Controls* m_Wrapper;
    };

    // Builds the asset from the built-in document. Throws Engine::InputActionError naming a
    // missing map or action.
    explicit Controls(Engine::InputSystem& input);
    // The same from another document, for checking the wrapper against a damaged one.
    Controls(std::string_view json, Engine::InputSystem& input);
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    // Destroys the asset; afterwards the wrapper has no actions and Enable/Disable do nothing.
    // Throws std::logic_error when the actions are used after it.
    void Dispose();
    bool IsDisposed() const { return _asset == nullptr; }

    void Enable();
    void Disable();
    KeyboardActions Keyboard();

    const Engine::InputActionAsset& asset() const;
    const std::vector<Engine::InputControlScheme>& controlSchemes() const { return asset().ControlSchemes(); }
    // "Map/Action" or a bare action name; null when there is none.
    Engine::InputAction* FindAction(std::string_view name) const { return asset().TryFindAction(name); }
    // The scheme "New control scheme"; its index is looked up on first use and kept. Throws
    // Engine::InputActionError when the document has no such scheme.
    const Engine::InputControlScheme& NewcontrolschemeScheme();

private:
    std::unique_ptr<Engine::InputActionAsset> _asset;
    Engine::InputActionMap* m_Keyboard;
    Engine::InputAction* m_Keyboard_Pause;
    Engine::InputAction* m_Keyboard_Debug;
    Engine::InputAction* m_Keyboard_Restart;
    int m_NewcontrolschemeSchemeIndex = -1;
};

} // namespace Core::Scripts::Input
