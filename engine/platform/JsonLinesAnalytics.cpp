/*
 * Formats each event as a line and appends it to a file that is opened on demand. Report opens the
 * file first, because that also sets the size RotateBefore compares with the cap; a rotation
 * closes the file, so it is then opened again. Failures to open, move or write share a single
 * warning through WarnOnce, and none is returned to the caller.
 */
#include "engine/platform/JsonLinesAnalytics.h"

#include "engine/platform/AnalyticsLine.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace Engine {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Log& log)
    : JsonLinesAnalytics(std::move(file), log, AnalyticsLine::UnixMilliseconds) {}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Log& log, Clock clock, std::uintmax_t maxBytes)
    : _file(std::move(file)), _log(log), _clock(std::move(clock)), _maxBytes(maxBytes) {}

std::filesystem::path JsonLinesAnalytics::RotatedPath() const {
    std::filesystem::path rotated = _file;
    rotated += ".1";
    return rotated;
}

void JsonLinesAnalytics::Report(std::string name, AnalyticsParameters parameters) {
    const std::string text = AnalyticsLine::Format(name, parameters, _clock()) + "\n";
    if (!EnsureOpen()) {
        return;
    }
    RotateBefore(text.size());
    // Returns at once unless RotateBefore closed the file.
    if (!EnsureOpen()) {
        return;
    }
    if (!_output.WriteAll(text)) {
        WarnOnce("Analytics: cannot append to " + _file.string() + ": " +
                 std::error_code(errno, std::generic_category()).message());
        return;
    }
    _size += text.size();
}

// A file already holding lines moves aside when this one would take it past the cap; a single
// line longer than the cap still goes into a file of its own.
void JsonLinesAnalytics::RotateBefore(std::size_t lineBytes) {
    // Reaching the cap exactly is allowed: with a cap of 100 and 90 bytes held, a line of 10 stays
    // and one of 11 rotates.
    if (_size == 0 || _size + lineBytes <= _maxBytes) {
        return;
    }
    // The descriptor would follow the file to its new name, and EnsureOpen, finding it open, would
    // keep appending there.
    _output = FileDescriptor();
    std::error_code error;
    std::filesystem::rename(_file, RotatedPath(), error);
    if (error) {
        WarnOnce("Analytics: cannot move " + _file.string() + " aside: " + error.message());
    }
}

void JsonLinesAnalytics::WarnOnce(const std::string& text) {
    if (!_warned) {
        _warned = true;
        _log.Warning(text);
    }
}

bool JsonLinesAnalytics::EnsureOpen() {
    if (_output.IsOpen()) {
        return true;
    }
    std::error_code error;
    if (_file.has_parent_path()) {
        std::filesystem::create_directories(_file.parent_path(), error);
    }
    if (!error) {
        _output = FileDescriptor(::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
        if (!_output.IsOpen()) {
            error = std::error_code(errno, std::generic_category());
        }
    }
    // Also reached when the folder could not be made. The next event tries again, so reporting
    // resumes once the file can be opened, though later failures stay silent.
    if (!_output.IsOpen()) {
        WarnOnce("Analytics: cannot open " + _file.string() + ": " + error.message() + "; events are dropped");
        return false;
    }
    struct stat status {};
    // Lines from earlier runs count towards the cap, since the file is opened for appending.
    _size = ::fstat(_output.Get(), &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    return true;
}

} // namespace Engine
