/*
 * Keeps two indexes of the registered types: by name, to find what a file refers to, and by C++
 * type, to name a type. Add runs its checks before the first insert, so a rejected type leaves
 * both maps as they were.
 */
#include "engine/data/RecordRegistry.h"

#include "engine/scene/TypeName.h"

#include <stdexcept>

namespace Engine {

void RecordRegistry::Add(Type type, const std::string& typeName) {
    if (type.name.empty()) {
        throw std::invalid_argument("record type " + typeName + " needs a name");
    }
    if (_types.count(type.name) != 0) {
        throw std::invalid_argument("record name \"" + type.name + "\" is registered twice");
    }
    if (_names.count(type.type) != 0) {
        throw std::invalid_argument("record type " + typeName + " is registered twice (as \"" + _names.at(type.type) +
                                    "\" and \"" + type.name + "\")");
    }
    _names.emplace(type.type, type.name);
    // The key needs its own copy, because moving type takes type.name with it.
    std::string name = type.name;
    _types.emplace(std::move(name), std::move(type));
}

const RecordRegistry::Type* RecordRegistry::Find(std::string_view name) const {
    const auto it = _types.find(name);
    // The pointer survives later Add calls, since a std::map does not move its elements.
    return it != _types.end() ? &it->second : nullptr;
}

std::string RecordRegistry::NameOf(const std::type_info& type) const {
    const auto it = _names.find(std::type_index(type));
    return it != _names.end() ? it->second : ReadableTypeName(type);
}

} // namespace Engine
