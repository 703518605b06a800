#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

// The folder for the player's own files (saves, local analytics): $XDG_DATA_HOME/horde,
// else ~/.local/share/horde.
class DataDirectory {
public:
    static constexpr const char* AppFolder = "horde";

    // From the current environment; throws std::runtime_error when no home folder can be found.
    static std::filesystem::path Default();

    // The choice itself, given the two variables (null when unset). A relative
    // XDG_DATA_HOME is ignored, as the XDG rules ask.
    static std::optional<std::filesystem::path> FromEnvironment(const char* xdgDataHome, const char* home);
};

} // namespace Engine
