#pragma once

#include "engine/scene/Component.h"

#include <functional>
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
    // Runs on a loaded component once every field and reference of its build is in place. It
    // applies what the fields set up (an asset to play) and throws std::invalid_argument for values
    // the component cannot work with, using the component's own checks; the loader reports that
    // as a DataError naming the file, the object and the component.
    using Finish = std::function<void(Component&)>;

    // Throws std::invalid_argument for an empty name or a name or type registered twice.
    template <class T>
    void Register(std::string_view name, void (*finish)(T& component) = nullptr) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered here");
        static_assert(std::is_default_constructible_v<T>, "a loaded component is default-constructed");
        Finish erased;
        if (finish != nullptr) {
            erased = [finish](Component& component) { finish(static_cast<T&>(component)); };
        }
        const Factory create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        Add(std::string(name), typeid(T), create, std::move(erased));
    }

    bool Has(std::string_view name) const;
    // A new component of the named type, or null when no type has that name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // The finishing step of the named type; null when it has none or no type has that name.
    const Finish* FinishOf(std::string_view name) const;
    // The name a type was registered under, or its C++ name.
    std::string NameOf(const std::type_info& type) const;
    std::vector<std::string> Names() const;

private:
    struct Entry {
        Factory create;
        Finish finish;
    };

    void Add(std::string name, const std::type_info& type, Factory factory, Finish finish);

    std::map<std::string, Entry, std::less<>> _entries;
    std::map<std::type_index, std::string> _names;
};

} // namespace Engine
