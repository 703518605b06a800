#pragma once

#include <string>

namespace Engine {

enum class AnimatorParameterType { Bool, Float };

// A named value of an animator controller that game code sets and transitions test.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;  // for Bool parameters
    float defaultFloat = 0.0f; // for Float parameters
};

} // namespace Engine
