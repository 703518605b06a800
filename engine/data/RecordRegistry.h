#pragma once

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeName.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Engine {

// The record types designer files may name ("ShopDto"): plain default-constructible structs with
// a VisitFields(FieldVisitor&) member. Fields hold them as std::shared_ptr<const R>: records are
// shared and read-only once loaded.
class RecordRegistry {
public:
    struct Type {
        std::string name;
        std::type_index type;
        std::shared_ptr<void> (*create)();
        void (*visit)(void* record, FieldVisitor& fields);
        // Empty, or the record type's own check, run once every record of the build is filled:
        // it throws std::invalid_argument for values the record cannot hold, which the loader
        // reports as a DataError naming the file, the record and its type.
        std::function<void(const void* record)> check;
    };

    // Throws std::invalid_argument for an empty name or a name or type registered twice.
    template <class R>
    void Register(std::string name, void (*check)(const R& record) = nullptr) {
        static_assert(std::is_default_constructible_v<R>, "a loaded record is default-constructed");
        static_assert(FieldTypes::HasVisitFields<R>, "a record declares its fields in VisitFields");
        std::function<void(const void*)> erased;
        if (check != nullptr) {
            erased = [check](const void* record) { check(*static_cast<const R*>(record)); };
        }
        Add(Type{std::move(name), std::type_index(typeid(R)),
                 [] { return std::shared_ptr<void>(std::make_shared<R>()); },
                 [](void* record, FieldVisitor& fields) { static_cast<R*>(record)->VisitFields(fields); },
                 std::move(erased)},
            ReadableTypeName<R>());
    }

    // Null when no type has that name.
    const Type* Find(std::string_view name) const;
    // The name a type was registered under, or its C++ name.
    std::string NameOf(const std::type_info& type) const;

private:
    void Add(Type type, const std::string& typeName);

    std::map<std::string, Type, std::less<>> _types;
    std::map<std::type_index, std::string> _names;
};

} // namespace Engine
