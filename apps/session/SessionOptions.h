#pragma once

#include "engine/platform/LogLevel.h"
#include "engine/platform/LogSink.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// How a front end sets up a game session.
struct SessionOptions {
    // Folders whose .json files are loaded (a single .json file is loaded as it is), in order.
    std::vector<std::filesystem::path> assets;
    // Where the save file and the analytics file live; made when missing.
    std::filesystem::path saveDirectory;
    std::string startScene = "Splash";
    // Analytics lines go to analytics.jsonl in the save directory; off: dropped.
    bool writeAnalytics = true;
    // Haptics are kept for inspection; off: dropped.
    bool recordHaptics = false;
    // Null: the log goes to stderr.
    std::unique_ptr<Engine::LogSink> logSink;
    Engine::LogLevel logLevel = Engine::LogLevel::Info;
};
