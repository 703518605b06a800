/*
 * Pairs both soldier kinds with their names; EnumText would print an unlisted value as its number.
 */
#pragma once

#include "engine/scene/FieldVisitor.h"

#include <array>

enum class ESoldierType : int {
    Melee = 0,
    Range = 1,
};

constexpr auto EnumNames(ESoldierType) {
    using Name = Engine::EnumName<ESoldierType>;
    return std::array{Name{ESoldierType::Melee, "Melee"}, Name{ESoldierType::Range, "Range"}};
}
