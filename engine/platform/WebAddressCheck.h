#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Decides whether an address may be handed to the system's opener: only absolute
// http:// and https:// addresses with a host, made of the characters an address may
// contain (no spaces, no control or non-ASCII characters), and without user
// information before the host. Anything else could open a local file, run script or
// be read by the opener as an option.
class WebAddressCheck {
public:
    // Why the address is refused, or nothing when it may be opened.
    static std::optional<std::string> Refusal(std::string_view address);
};

} // namespace Engine
