#include "engine/animation/AnimatorParameterId.h"

#include <stdexcept>

namespace Engine {

AnimatorParameterId::AnimatorParameterId(std::string_view name) : _hash(HashOf(name)), _name(name) {
    if (name.empty()) {
        throw std::invalid_argument("animator parameter id: the parameter name is empty");
    }
}

// FNV-1a: short names, few collisions, and equal names always meet.
std::uint32_t AnimatorParameterId::HashOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace Engine
