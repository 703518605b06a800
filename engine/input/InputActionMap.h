#pragma once

#include "engine/core/Lifetime.h"
#include "engine/input/BindingSource.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAssetDescription.h"
#include "engine/input/InputActionNotice.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputDevices.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class InputActionAsset;

// A named group of actions with their bindings, enabled and disabled together. Starts disabled.
class InputActionMap {
public:
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;
    ~InputActionMap() = default;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionAsset& Asset() const { return *_asset; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }

    std::size_t ActionCount() const { return _actions.size(); }
    InputAction& ActionAt(std::size_t index) const { return *_actions.at(index); }
    // Throws InputActionError naming the map and the missing action.
    InputAction& FindAction(std::string_view name) const;
    InputAction* TryFindAction(std::string_view name) const;

    // Enabling reads the devices' current state as the starting point of every action.
    void Enable();
    // Silently returns every action to waiting: a disabled action raises nothing.
    void Disable();
    bool IsEnabled() const { return _enabled; }

private:
    friend class InputActionAsset;

    // Checks the map's actions and bindings; throws InputActionError naming the place (after `prefix`).
    InputActionMap(InputActionAsset& asset, const InputActionAssetDescription::Map& description,
                   const std::string& prefix);

    // A composite binding still taking parts, with the action it belongs to.
    using OpenComposite = std::optional<std::pair<InputAction*, BindingSource>>;

    void BindAll(const std::string& where);
    void Bind(const InputBinding& binding, const std::string& place, OpenComposite& composite);
    InputAction& BoundAction(const InputBinding& binding, const std::string& place,
                             const OpenComposite& composite) const;
    void SettleValueKinds(const std::string& where);
    void Update(const InputDevices& devices, std::vector<InputActionNotice>& notices, const LifeWatch& assetWatch);

    InputActionAsset* _asset;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
    bool _enabled = false;
};

} // namespace Engine
