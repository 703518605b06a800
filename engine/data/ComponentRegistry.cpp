/*
 * Keeps two maps that Add fills together: from name to factory and finishing step, and from C++
 * type to name. Lookups answer an unknown name with false or null instead of throwing, which
 * leaves the response to the caller.
 */
#include "engine/data/ComponentRegistry.h"

#include "engine/scene/TypeName.h"

#include <stdexcept>

namespace Engine {

void ComponentRegistry::Add(std::string name, const std::type_info& type, Factory factory, Finish finish) {
    // All checks come before the first insertion, so a refused registration leaves both maps as
    // they were.
    if (name.empty()) {
        throw std::invalid_argument("component type " + ReadableTypeName(type) + " needs a name");
    }
    if (_entries.count(name) != 0) {
        throw std::invalid_argument("component name \"" + name + "\" is registered twice");
    }
    if (_names.count(std::type_index(type)) != 0) {
        throw std::invalid_argument("component type " + ReadableTypeName(type) + " is registered twice (as \"" +
                                    _names.at(std::type_index(type)) + "\" and \"" + name + "\")");
    }
    // Copies the name before the next statement moves it away; the order of the two matters.
    _names.emplace(std::type_index(type), name);
    _entries.emplace(std::move(name), Entry{factory, std::move(finish)});
}

bool ComponentRegistry::Has(std::string_view name) const { return _entries.find(name) != _entries.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const auto it = _entries.find(name);
    return it != _entries.end() ? it->second.create() : nullptr;
}

const ComponentRegistry::Finish* ComponentRegistry::FinishOf(std::string_view name) const {
    const auto it = _entries.find(name);
    // An empty function counts as no finishing step. The pointer leads into a map node, which
    // stays in place when further types are registered.
    return it != _entries.end() && it->second.finish ? &it->second.finish : nullptr;
}

std::string ComponentRegistry::NameOf(const std::type_info& type) const {
    const auto it = _names.find(std::type_index(type));
    return it != _names.end() ? it->second : ReadableTypeName(type);
}

// The names come out sorted, as the map orders its keys, whatever the order of registration.
std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(_entries.size());
    for (const auto& entry : _entries) {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace Engine
