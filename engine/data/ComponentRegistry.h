#pragma once

#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine {

// The component types designer files may name, each with its factory. Registration is explicit,
// by the program's composition root (see DataTypes), never by static initialisers.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    // Throws std::invalid_argument for an empty name or a name or type registered twice.
    template <class T>
    void Register(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered here");
        static_assert(std::is_default_constructible_v<T>, "a loaded component is default-constructed");
        Add(std::string(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }

    bool Has(std::string_view name) const;
    // A new component of the named type, or null when no type has that name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // The name a type was registered under, or its C++ name.
    std::string NameOf(const std::type_info& type) const;
    std::vector<std::string> Names() const;

private:
    void Add(std::string name, const std::type_info& type, Factory factory);

    std::map<std::string, Factory, std::less<>> _factories;
    std::map<std::type_index, std::string> _names;
};

} // namespace Engine
