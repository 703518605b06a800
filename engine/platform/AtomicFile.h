#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Replaces a file so that a crash at any moment leaves either the old contents or the
// new, never a mixture: the new contents go to a temporary file in the same folder,
// are flushed to disk, renamed over the old file, and the folder itself is flushed.
class AtomicFile {
public:
    // The reason when the file could not be replaced (the old contents are then untouched).
    static std::optional<std::string> Replace(const std::filesystem::path& file, std::string_view contents);

    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);
};

} // namespace Engine
