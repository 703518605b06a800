/*
 * Defines the two projection kinds and the text name that goes with each value.
 */
#pragma once

#include "engine/scene/FieldVisitor.h"

#include <array>

namespace Engine {

enum class CameraProjection {
    Perspective,
    Orthographic,
};

// The unnamed parameter only selects this overload by its type.
constexpr std::array<EnumName<CameraProjection>, 2> EnumNames(CameraProjection) {
    return {{{CameraProjection::Perspective, "Perspective"}, {CameraProjection::Orthographic, "Orthographic"}}};
}

} // namespace Engine
