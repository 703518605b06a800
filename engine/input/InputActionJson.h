#pragma once

#include "engine/input/InputActionAssetDescription.h"

#include <string_view>

namespace Engine {

// Reads an input-action document in the published JSON format:
//   {"name", "maps": [{"name", "id", "actions": [...], "bindings": [...]}], "controlSchemes": [...]}
// with per action "name", "type", "id", "expectedControlType", "processors", "interactions",
// "initialStateCheck"; per binding "name", "id", "path", "interactions", "processors", "groups",
// "action", "isComposite", "isPartOfComposite"; per control scheme "name", "bindingGroup" and
// "devices" ({"devicePath", "isOptional", "isOR"}). Required: "maps", and the "name" of maps,
// actions and schemes, an action's "type", a binding's "path", a device's "devicePath"; the rest
// defaults to "" or false. Throws InputActionError naming the place and the key for broken JSON,
// a missing key, an unknown key or a value of the wrong type.
InputActionAssetDescription ReadInputActionJson(std::string_view json);

} // namespace Engine
