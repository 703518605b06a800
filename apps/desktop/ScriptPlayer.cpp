/*
 * Reads a script of JSON commands and answers each non-blank line that it runs with one line.
 * RunLine handles screenshots and valid waits and frame counts itself, so that frames can be shown
 * as they pass; other lines go to the command runner, which also words the errors for malformed
 * ones. Quitting the game or closing the display stops Play between lines and StepFrames between
 * frames.
 */
#include "apps/desktop/ScriptPlayer.h"

#include "apps/session/GameSession.h"
#include "engine/scene/Time.h"

#include <cmath>
#include <exception>
#include <istream>
#include <ostream>

using nlohmann::json;

namespace {

// The runner's own limits: anything outside them goes to it for its error.
constexpr double MaxSeconds = 3600.0;
// An hour at 60 frames per second: 3600 * 60 = 216000.
constexpr long long MaxFrames = 216000;

// Invalid UTF-8 is replaced, where the default would throw; no indent keeps the answer on one
// line.
std::string Dump(const json& answer) { return answer.dump(-1, ' ', false, json::error_handler_t::replace); }

} // namespace

void ScriptPlayer::Play(std::istream& script, std::ostream& answers) {
    std::string line;
    while (!Stopped() && std::getline(script, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        // std::endl flushes, so a program that waits for an answer before it sends the next line
        // gets it.
        answers << RunLine(line) << std::endl;
    }
}

bool ScriptPlayer::Stopped() const { return _session->QuitRequested() || _display->Closed(); }

std::string ScriptPlayer::RunLine(std::string_view line) {
    // With exceptions off, bad JSON gives a discarded value, which is no object and so falls
    // through to the runner.
    const json command = json::parse(line, nullptr, false);
    if (command.is_object() && command.value("do", json()) == "screenshot") {
        return Dump(Screenshot(command));
    }
    if (const std::optional<long long> frames = FramesOf(command)) {
        return Dump(StepFrames(*frames));
    }
    // Everything else, and every malformed line, answers as horde-sim does.
    std::string answer = _runner.RunLine(line);
    _display->ShowFrame();
    return answer;
}

json ScriptPlayer::Screenshot(const json& command) {
    const auto file = command.find("file");
    if (file == command.end() || !file->is_string() || file->get<std::string>().empty()) {
        return {{"ok", false}, {"error", "screenshot: \"file\" must name a .png file"}};
    }
    try {
        _display->Screenshot(file->get<std::string>());
    } catch (const std::exception& error) {
        return {{"ok", false}, {"error", std::string("screenshot: ") + error.what()}};
    }
    // Asking for zero frames fetches the runner's usual answer without moving the game on; the
    // file is then added to it.
    json answer = _runner.Run({{"do", "frames"}, {"n", 0}});
    answer["file"] = *file;
    return answer;
}

std::optional<long long> ScriptPlayer::FramesOf(const json& command) const {
    if (!command.is_object()) {
        return std::nullopt;
    }
    // A "do" that is missing or not a string becomes an empty name, as get would throw on it.
    const std::string name = command.value("do", json()).is_string() ? command["do"].get<std::string>() : "";
    if (name == "wait") {
        const auto seconds = command.find("seconds");
        if (seconds == command.end() || !seconds->is_number()) {
            return std::nullopt;
        }
        const double value = seconds->get<double>();
        // Written as a negated range so that NaN fails too. A wait of 0.51 s is 30.6 frames,
        // rounded to 31.
        if (!(value >= 0.0 && value <= MaxSeconds)) {
            return std::nullopt;
        }
        // As the session counts them: the nearest whole number of frames.
        return std::lround(static_cast<float>(value) / Engine::Time::HeadlessFrameTime);
    }
    if (name == "frames") {
        const auto count = command.find("n");
        if (count == command.end() || !count->is_number_integer() || count->get<long long>() < 0 ||
            count->get<long long>() > MaxFrames) {
            return std::nullopt;
        }
        return count->get<long long>();
    }
    return std::nullopt;
}

json ScriptPlayer::StepFrames(long long frames) {
    // A stop in the middle ends the loop, and the answer then follows fewer frames than were asked
    // for.
    for (long long i = 0; i < frames && !Stopped(); ++i) {
        _session->RunFrames(1);
        _display->ShowFrame();
    }
    return _runner.Run({{"do", "frames"}, {"n", 0}});
}
