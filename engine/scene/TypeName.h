#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// A readable name of a type for error messages ("Core::FightManager").
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string ReadableTypeName() {
    return ReadableTypeName(typeid(T));
}

} // namespace Engine
