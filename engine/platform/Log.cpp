/*
 * Passes messages at or above the minimum level to the sink it owns; the constructors rule out a
 * null sink, so Write uses it unchecked.
 */
#include "engine/platform/Log.h"

#include "engine/platform/StderrLogSink.h"

#include <stdexcept>

namespace Engine {

Log::Log() : _sink(std::make_unique<StderrLogSink>()) {}

Log::Log(std::unique_ptr<LogSink> sink) : _sink(std::move(sink)) {
    if (!_sink) {
        throw std::invalid_argument("Log: the sink must not be null");
    }
}

void Log::Write(LogLevel level, std::string_view text) {
    if (level < _minimumLevel) {
        return;
    }
    _sink->Write(level, text);
}

} // namespace Engine
