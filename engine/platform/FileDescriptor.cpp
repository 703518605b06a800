/*
 * Keeps one owner per descriptor: moving or closing leaves -1 behind, so a later Close or the
 * destructor does nothing.
 */
#include "engine/platform/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace Engine {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // Releases the descriptor held so far, which would otherwise leak.
        Close();
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() { Close(); }

bool FileDescriptor::WriteAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = ::write(_fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // After 4 of 10 bytes are taken, the next turn writes the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool FileDescriptor::Close() {
    if (_fd < 0) {
        return true;
    }
    // Cleared even if close fails, since the number may already belong to another file.
    const int result = ::close(std::exchange(_fd, -1));
    return result == 0;
}

} // namespace Engine
