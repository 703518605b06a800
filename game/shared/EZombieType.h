#pragma once

#include "engine/scene/FieldVisitor.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

enum class EZombieType : int {
    Melee = 0,
    Range = 1,
    Mutant = 2,
};

constexpr auto EnumNames(EZombieType) {
    using Name = Engine::EnumName<EZombieType>;
    return std::array{Name{EZombieType::Melee, "Melee"}, Name{EZombieType::Range, "Range"},
                      Name{EZombieType::Mutant, "Mutant"}};
}

// The enumerator's name ("Melee", "Range", "Mutant"). Saved keys are built from it, never from
// the number, so that reordering the enumeration cannot move a player's progress.
// Throws std::out_of_range naming the parameter for a value outside the named ones.
inline std::string_view ZombieTypeName(EZombieType type) {
    for (const auto& entry : EnumNames(type)) {
        if (entry.value == type) {
            return entry.name;
        }
    }
    throw std::out_of_range("type: " + std::to_string(static_cast<int>(type)) + " is not an EZombieType");
}

// The type with that exact enumerator name, or nothing.
inline std::optional<EZombieType> ZombieTypeFromName(std::string_view name) {
    for (const auto& entry : EnumNames(EZombieType{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}
