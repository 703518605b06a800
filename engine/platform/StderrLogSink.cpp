#include "engine/platform/StderrLogSink.h"

#include <cstdio>
#include <string>

namespace Engine {

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    // One fwrite per line so that lines from other writers never interleave mid-line.
    std::string line;
    line.reserve(text.size() + 12);
    line += '[';
    line += LogLevelName(level);
    line += "] ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace Engine
