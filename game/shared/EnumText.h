#pragma once

#include "engine/scene/FieldVisitor.h"

#include <string>
#include <type_traits>

// An enumeration value for messages: its designer name when it has one, else its number, so
// that a value outside the named ones is still shown as what it is.
template <class E>
std::string EnumText(E value) {
    static_assert(std::is_enum_v<E>, "EnumText is for enumerations");
    if constexpr (Engine::FieldTypes::NamedEnum<E>) {
        for (const auto& entry : EnumNames(E{})) {
            if (entry.value == value) {
                return std::string(entry.name);
            }
        }
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}
