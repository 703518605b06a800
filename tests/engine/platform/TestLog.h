#pragma once

#include "engine/platform/Log.h"
#include "engine/platform/RecordingLogSink.h"

#include <memory>

// A log whose lines the test can read back.
struct TestLog {
    TestLog() : TestLog(std::make_unique<Engine::RecordingLogSink>()) {}

    const Engine::RecordingLogSink& lines;
    Engine::Log log;

private:
    explicit TestLog(std::unique_ptr<Engine::RecordingLogSink> sink) : lines(*sink), log(std::move(sink)) {}
};
