/*
 * Writes the contents to a temporary file beside the target, flushes and closes it, renames it
 * over the target, then flushes the folder. The order matters: renaming before the flush could
 * leave the target incomplete after a crash. Any failure up to and including the rename removes
 * the temporary and returns a reason, while nullopt means the target was replaced.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/platform/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine {

namespace {

std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::error_code(error, std::generic_category()).message();
}

std::optional<std::string> WriteTemporary(const std::filesystem::path& temporary, std::string_view contents) {
    // O_TRUNC drops whatever an interrupted run left under this name. A newly created file is open
    // to its owner only, and the target takes that mode with the rename.
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.Get() < 0) {
        return Failure("cannot create", temporary, errno);
    }
    if (!file.WriteAll(contents)) {
        return Failure("cannot write", temporary, errno);
    }
    if (::fsync(file.Get()) != 0) {
        return Failure("cannot flush", temporary, errno);
    }
    // Closed by hand because the destructor ignores the result, and a late write error must
    // prevent the rename.
    if (!file.Close()) {
        return Failure("cannot close", temporary, errno);
    }
    return std::nullopt;
}

// Makes the rename itself durable. Some file systems refuse to flush a folder; the
// replacement has still happened then, so that is not a failure.
void FlushFolder(const std::filesystem::path& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen()) {
        ::fsync(directory.Get());
    }
}

} // namespace

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    // Appends to the name itself, so save.json becomes save.json.tmp in the same folder, as a
    // rename cannot cross file systems.
    temporary += ".tmp";
    return temporary;
}

std::optional<std::string> AtomicFile::Replace(const std::filesystem::path& file, std::string_view contents) {
    const std::filesystem::path temporary = TemporaryPathFor(file);
    if (auto failure = WriteTemporary(temporary, contents)) {
        ::unlink(temporary.c_str());
        return failure;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // Kept before unlink, which may change errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure("cannot rename over", file, error);
    }
    // A bare file name has an empty parent path, which open() would reject.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    FlushFolder(folder);
    return std::nullopt;
}

} // namespace Engine
