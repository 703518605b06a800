#pragma once

#include "engine/scene/FieldVisitor.h"

#include <array>
#include <string>

namespace Engine {

enum class AnimatorParameterType { Bool, Float };

constexpr std::array<EnumName<AnimatorParameterType>, 2> EnumNames(AnimatorParameterType) {
    return {{{AnimatorParameterType::Bool, "Bool"}, {AnimatorParameterType::Float, "Float"}}};
}

// A named value of an animator controller that game code sets and transitions test.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;  // for Bool parameters
    float defaultFloat = 0.0f; // for Float parameters

    void VisitFields(FieldVisitor& fields) {
        fields.Required("name", name);
        fields.Field("type", type);
        fields.Field("defaultBool", defaultBool);
        fields.Field("defaultFloat", defaultFloat);
    }
};

} // namespace Engine
