#pragma once

#include "engine/scene/FieldVisitor.h"

#include <array>

// The side of a death or of an enemy query.
enum class ECreatureType : int {
    Zombies = 0,
    Soldiers = 1,
    Barricade = 2,
};

constexpr auto EnumNames(ECreatureType) {
    using Name = Engine::EnumName<ECreatureType>;
    return std::array{Name{ECreatureType::Zombies, "Zombies"}, Name{ECreatureType::Soldiers, "Soldiers"},
                      Name{ECreatureType::Barricade, "Barricade"}};
}
