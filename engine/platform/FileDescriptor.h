#pragma once

#include <string_view>

namespace Engine {

// Owns a POSIX file descriptor and closes it when it goes; -1 holds nothing.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    bool IsOpen() const { return _fd >= 0; }
    int Get() const { return _fd; }

    // Writes everything, resuming after interruptions and short writes; false with errno set.
    bool WriteAll(std::string_view bytes) const;
    // Closing can report a late write error, so writers that care check it; errno is set.
    bool Close();

private:
    int _fd = -1;
};

} // namespace Engine
