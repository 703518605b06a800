#pragma once

#include "engine/core/Lifetime.h"
#include "engine/input/InputActionAssetDescription.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputActionNotice.h"
#include "engine/input/InputControlScheme.h"
#include "engine/input/InputDevices.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputAction;
class InputSystem;

// A set of action maps and control schemes built from an input-action document. It registers with
// the input system when built and unregisters when destroyed, so whoever owns it (a scene's
// wrapper, a service) decides how long its actions live. Every map starts disabled.
class InputActionAsset {
public:
    // Throws InputActionError naming the place and the problem in a bad document.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, InputSystem& input);
    InputActionAsset(const InputActionAssetDescription& description, InputSystem& input);
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;
    ~InputActionAsset();

    const std::string& Name() const { return _name; }
    std::size_t MapCount() const { return _maps.size(); }
    InputActionMap& MapAt(std::size_t index) const { return *_maps.at(index); }
    // Throw InputActionError naming the missing map or action; the Try forms return null instead.
    InputActionMap& FindMap(std::string_view name) const;
    InputActionMap* TryFindMap(std::string_view name) const;
    // "Map/Action", or a bare action name looked for in every map in order.
    InputAction& FindAction(std::string_view path) const;
    InputAction* TryFindAction(std::string_view path) const;

    const std::vector<InputControlScheme>& ControlSchemes() const { return _controlSchemes; }
    // The index of the named control scheme, or -1.
    int FindControlSchemeIndex(std::string_view name) const;

    void Enable();
    void Disable();
    // Whether any map is enabled.
    bool IsEnabled() const;

    // The input system's devices; throws std::logic_error once the input system is gone.
    const InputDevices& Devices() const;
    LifeWatch Watch() const { return _lifetime.Watch(); }

private:
    friend class InputSystem;

    void CheckSchemes(const std::string& prefix) const;
    void Update(const InputDevices& devices, std::vector<InputActionNotice>& notices);

    InputSystem* _input;
    LifeWatch _inputWatch;
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _controlSchemes;
    Lifetime _lifetime;
};

} // namespace Engine
