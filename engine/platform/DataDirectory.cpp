/*
 * Chooses the data folder from two environment values, falling back on the password database when
 * HOME is unusable. Default gathers the values and throws if they yield no folder; FromEnvironment
 * only decides between them. Neither creates the folder.
 */
#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace Engine {

namespace {

// Null, empty and relative values all fail, so an unset variable and an unusable one are treated
// alike.
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

const char* HomeFromPasswordDatabase() {
    const passwd* entry = getpwuid(getuid());
    // The text belongs to the C library and a later getpwuid call may overwrite it.
    return entry != nullptr ? entry->pw_dir : nullptr;
}

} // namespace

std::optional<std::filesystem::path> DataDirectory::FromEnvironment(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / AppFolder;
    }
    if (IsAbsolute(home)) {
        return std::filesystem::path(home) / ".local" / "share" / AppFolder;
    }
    return std::nullopt;
}

std::filesystem::path DataDirectory::Default() {
    const char* home = std::getenv("HOME");
    if (!IsAbsolute(home)) {
        home = HomeFromPasswordDatabase();
    }
    if (auto directory = FromEnvironment(std::getenv("XDG_DATA_HOME"), home)) {
        return *directory;
    }
    throw std::runtime_error("DataDirectory: neither XDG_DATA_HOME nor HOME names an absolute folder");
}

} // namespace Engine
