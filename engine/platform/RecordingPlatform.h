/*
 * Builds a full set of services for a test and keeps hold of the recording side of each.
 * Services() hands the set to the code under test, and the other accessors let the test inspect
 * what that code did. The log and save store own their backends, so this class keeps plain
 * references to them.
 */
#pragma once

#include "engine/platform/Log.h"
#include "engine/platform/MemorySaveBackend.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/QuitRequest.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingLogSink.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SaveStore.h"

#include <memory>

namespace Engine {

// Every platform service with its recording or in-memory backend, for tests of
// anything that takes PlatformServices. Not copyable: the services refer to each other.
class RecordingPlatform {
public:
    RecordingPlatform() : RecordingPlatform(SaveEntries{}) {}
    // The store loads its entries while it is being constructed, so these are visible from the
    // first read.
    explicit RecordingPlatform(SaveEntries saved)
        : RecordingPlatform(std::make_unique<RecordingLogSink>(),
                            std::make_unique<MemorySaveBackend>(std::move(saved))) {}
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    // The result holds references to this object's members, so it must not outlive the platform.
    PlatformServices Services() { return {_saveStore, _log, _analytics, _haptics, _urlOpener, _quit}; }

    const RecordingLogSink& LogLines() const { return _logLines; }
    const MemorySaveBackend& SaveBackend() const { return _saveBackend; }
    SaveStore& Saves() { return _saveStore; }
    RecordingAnalytics& Analytics() { return _analytics; }
    RecordingHaptics& Haptics() { return _haptics; }
    RecordingUrlOpener& Urls() { return _urlOpener; }
    QuitRequest& Quit() { return _quit; }

private:
    // Takes the pointers as parameters so that the references can be bound to their targets before
    // ownership moves on.
    RecordingPlatform(std::unique_ptr<RecordingLogSink> sink, std::unique_ptr<MemorySaveBackend> backend)
        : _logLines(*sink), _saveBackend(*backend), _log(std::move(sink)), _saveStore(std::move(backend)),
          _urlOpener(_log) {}

    // Views of the sink and backend that _log and _saveStore own.
    const RecordingLogSink& _logLines;
    const MemorySaveBackend& _saveBackend;
    // Members are initialized in declaration order: the references above must precede the moves,
    // and _urlOpener must follow _log, which it borrows.
    Log _log;
    SaveStore _saveStore;
    RecordingAnalytics _analytics;
    RecordingHaptics _haptics;
    RecordingUrlOpener _urlOpener;
    QuitRequest _quit;
};

} // namespace Engine
