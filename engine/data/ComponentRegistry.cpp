#include "engine/data/ComponentRegistry.h"

#include "engine/scene/TypeName.h"

#include <stdexcept>

namespace Engine {

void ComponentRegistry::Add(std::string name, const std::type_info& type, Factory factory) {
    if (name.empty()) {
        throw std::invalid_argument("component type " + ReadableTypeName(type) + " needs a name");
    }
    if (_factories.count(name) != 0) {
        throw std::invalid_argument("component name \"" + name + "\" is registered twice");
    }
    if (_names.count(std::type_index(type)) != 0) {
        throw std::invalid_argument("component type " + ReadableTypeName(type) + " is registered twice (as \"" +
                                    _names.at(std::type_index(type)) + "\" and \"" + name + "\")");
    }
    _names.emplace(std::type_index(type), name);
    _factories.emplace(std::move(name), factory);
}

bool ComponentRegistry::Has(std::string_view name) const { return _factories.find(name) != _factories.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const auto it = _factories.find(name);
    return it != _factories.end() ? it->second() : nullptr;
}

std::string ComponentRegistry::NameOf(const std::type_info& type) const {
    const auto it = _names.find(std::type_index(type));
    return it != _names.end() ? it->second : ReadableTypeName(type);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(_factories.size());
    for (const auto& entry : _factories) {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace Engine
