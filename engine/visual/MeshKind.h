#pragma once

#include "engine/scene/FieldVisitor.h"

#include <array>

namespace Engine {

// The simple solids a front end knows how to make; everything the battlefield shows is built from them.
enum class MeshKind {
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
};

constexpr std::array<EnumName<MeshKind>, 5> EnumNames(MeshKind) {
    return {{{MeshKind::Box, "Box"},
             {MeshKind::Sphere, "Sphere"},
             {MeshKind::Capsule, "Capsule"},
             {MeshKind::Cylinder, "Cylinder"},
             {MeshKind::Plane, "Plane"}}};
}

} // namespace Engine
