#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// A parameter name turned once into a cheap key, kept by game classes as a class-wide constant.
// It keeps the name too, so that a key no controller knows gives an error naming it.
class AnimatorParameterId {
public:
    // Throws std::invalid_argument for an empty name.
    explicit AnimatorParameterId(std::string_view name);

    std::uint32_t Hash() const { return _hash; }
    const std::string& Name() const { return _name; }
    bool Matches(std::uint32_t hash, std::string_view name) const { return _hash == hash && _name == name; }

    static std::uint32_t HashOf(std::string_view name);

private:
    std::uint32_t _hash;
    std::string _name;
};

} // namespace Engine
