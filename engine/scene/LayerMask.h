#pragma once

#include <cstdint>

namespace Engine {

// A set of the 32 layers as bits; layer n is bit n.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace Engine
