#pragma once

#include "engine/platform/AnalyticsReporter.h"
#include "engine/platform/HapticsPlayer.h"
#include "engine/platform/ISaveBackend.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogLevel.h"
#include "engine/platform/LogSink.h"
#include "engine/platform/UrlOpener.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// How a front end sets up a game session. The platform services default to the desktop's; a front
// end with its own (the browser's) hands in makers for them, each given the session's log.
struct SessionOptions {
    template <class Service>
    using Maker = std::function<std::unique_ptr<Service>(Engine::Log&)>;

    // Folders whose .json files are loaded (a single .json file is loaded as it is), in order.
    std::vector<std::filesystem::path> assets;
    // Where the save file and the analytics file live; made when missing. Unused (may be empty) when
    // both the save backend and the analytics have makers.
    std::filesystem::path saveDirectory;
    std::string startScene = "Splash";
    // Analytics lines go to analytics.jsonl in the save directory; off: dropped.
    bool writeAnalytics = true;
    // Haptics are kept for inspection; off: dropped.
    bool recordHaptics = false;
    // Every frame is checked against the world's rules; the first broken one throws RuleBroken.
    bool checkRules = false;
    // Null: the log goes to stderr.
    std::unique_ptr<Engine::LogSink> logSink;
    Engine::LogLevel logLevel = Engine::LogLevel::Info;

    // Null: the desktop's service (the save file, writeAnalytics, recordHaptics, the system's opener).
    Maker<Engine::ISaveBackend> saveBackend;
    Maker<Engine::AnalyticsReporter> analytics;
    Maker<Engine::HapticsPlayer> haptics;
    Maker<Engine::UrlOpener> urlOpener;
};
