// libFuzzer entry point: each input is one line for the runner, played on a session of the small
// test game kept beside the game's tests. Every line must get one answer, a JSON object with "ok",
// and the runner must take the next line; never a crash or undefined behaviour. The session runs at
// the page's pace, where the commands that wait for game time are refused, so that no input can
// play an hour of game. See fuzz/CMakeLists.txt.

#include "apps/session/CommandRunner.h"
#include "apps/session/GameSession.h"
#include "engine/platform/MemorySaveBackend.h"
#include "engine/platform/RecordingLogSink.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

GameSession& Session() {
    static GameSession session([] {
        SessionOptions options;
        options.assets = {HORDE_SOURCE_DIR "/tests/apps/session/data",
                          HORDE_SOURCE_DIR "/tests/game/composition/data/TwoLevelGame.json"};
        options.saveBackend = [](Engine::Log&) { return std::make_unique<Engine::MemorySaveBackend>(); };
        options.writeAnalytics = false;
        options.logSink = std::make_unique<Engine::RecordingLogSink>();
        options.logLevel = Engine::LogLevel::Error;
        return options;
    }());
    return session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CommandRunner runner(Session(), CommandRunner::Pace::Live);
    const std::string answer = runner.RunLine(std::string_view(reinterpret_cast<const char*>(data), size));
    const nlohmann::json parsed = nlohmann::json::parse(answer);
    if (!parsed.is_object() || !parsed.contains("ok") || answer.find('\n') != std::string::npos) {
        throw std::logic_error("not one answer line: " + answer);
    }
    return 0;
}
