#pragma once

#include <cstdint>
#include <type_traits>

namespace Engine {

class Collider;

// The contact hooks a component type overrides, worked out from its member types: contacts are
// delivered only to components that listen for them.
namespace ContactHooks {
inline constexpr std::uint8_t Begin = 1;
inline constexpr std::uint8_t Stay = 2;
inline constexpr std::uint8_t End = 4;
inline constexpr std::uint8_t TriggerEnter = 8;
inline constexpr std::uint8_t All = Begin | Stay | End | TriggerEnter;

// `&Type::OnContactBegin` names Component's own member unless Type or a base between overrides it.
template <class Base, class BeginHook, class StayHook, class EndHook, class EnterHook>
constexpr std::uint8_t Overridden() {
    using Plain = void (Base::*)(Collider&);
    return static_cast<std::uint8_t>(
        (std::is_same_v<BeginHook, Plain> ? 0 : Begin) | (std::is_same_v<StayHook, Plain> ? 0 : Stay) |
        (std::is_same_v<EndHook, Plain> ? 0 : End) | (std::is_same_v<EnterHook, Plain> ? 0 : TriggerEnter));
}
} // namespace ContactHooks

} // namespace Engine
