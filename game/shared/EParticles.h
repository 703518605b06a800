/*
 * EnumNames must list each effect kind, since name lookups such as EnumText search that array.
 */
#pragma once

#include "engine/scene/FieldVisitor.h"

#include <array>

// The kinds of pooled particle effect.
enum class EParticles : int {
    Spawn = 0,
    Destroy = 1,
};

constexpr auto EnumNames(EParticles) {
    using Name = Engine::EnumName<EParticles>;
    return std::array{Name{EParticles::Spawn, "Spawn"}, Name{EParticles::Destroy, "Destroy"}};
}
