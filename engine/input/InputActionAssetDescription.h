#pragma once

#include "engine/input/InputBinding.h"
#include "engine/input/InputControlScheme.h"

#include <string>
#include <vector>

namespace Engine {

// An input-action document as written, before its names, paths and interactions are checked
// (InputActionAsset does that when it is built from it).
struct InputActionAssetDescription {
    struct Action {
        std::string name;
        std::string type; // "Button", "Value" or "PassThrough"
        std::string id;
        std::string expectedControlType;
        std::string processors;
        std::string interactions;
        bool initialStateCheck = false;
    };
    struct Map {
        std::string name;
        std::string id;
        std::vector<Action> actions;
        std::vector<InputBinding> bindings;
    };

    std::string name;
    std::vector<Map> maps;
    std::vector<InputControlScheme> controlSchemes;
};

} // namespace Engine
