#include "engine/input/InputSystem.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

Key NamedKey(std::string_view name) {
    if (const auto key = KeyFromName(name)) {
        return *key;
    }
    throw std::invalid_argument("unknown key name \"" + std::string(name) + "\"");
}

} // namespace

void InputSystem::FeedKey(std::string_view name, bool down) { FeedKey(NamedKey(name), down); }

bool InputSystem::KeyHeld(std::string_view name) const { return KeyHeld(NamedKey(name)); }
bool InputSystem::KeyWentDown(std::string_view name) const { return KeyWentDown(NamedKey(name)); }
bool InputSystem::KeyWentUp(std::string_view name) const { return KeyWentUp(NamedKey(name)); }

void InputSystem::Unregister(InputActionAsset& asset) { std::erase(_assets, &asset); }

void InputSystem::BeginFrame() {
    _devices.Advance();
    _notices.clear();
    for (InputActionAsset* asset : _assets) {
        asset->Update(_devices, _notices); // raises nothing: no handler can change _assets here
    }
    RaiseNotices();
}

void InputSystem::RaiseNotices() {
    // Handlers may build or destroy assets and enable or disable maps; every notice is checked
    // against what they did before it is raised.
    std::swap(_raising, _notices);
    for (const InputActionNotice& notice : _raising) {
        if (notice.assetWatch.Expired()) {
            continue;
        }
        InputAction& action = *notice.action;
        if (!action.IsEnabled() || action._enableCount != notice.enableCount) {
            continue;
        }
        action.Raise(notice);
    }
    _raising.clear();
}

} // namespace Engine
