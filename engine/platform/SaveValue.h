#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The three kinds of value the save store keeps. A map of integers is stored and
// loaded whole (the game keeps its per-type levels in one).
using SaveIntMap = std::map<std::string, std::int32_t>;
using SaveValue = std::variant<bool, std::int32_t, SaveIntMap>;
using SaveEntries = std::map<std::string, SaveValue, std::less<>>;

enum class SaveValueType { Bool, Int, IntMap };

constexpr SaveValueType TypeOf(const SaveValue& value) { return static_cast<SaveValueType>(value.index()); }

constexpr std::string_view SaveValueTypeName(SaveValueType type) {
    switch (type) {
    case SaveValueType::Bool: return "bool";
    case SaveValueType::Int: return "int";
    case SaveValueType::IntMap: return "intMap";
    }
    return "unknown";
}

} // namespace Engine
