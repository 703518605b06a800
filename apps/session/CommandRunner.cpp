#include "apps/session/CommandRunner.h"

#include "apps/session/GameSession.h"
#include "apps/session/GameStateReport.h"
#include "apps/session/RulesMonitor.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using nlohmann::json;

namespace {

// A command's field of the expected kind, or std::invalid_argument naming it.
const json& Field(const json& command, const char* name) {
    const auto it = command.find(name);
    if (it == command.end()) {
        throw std::invalid_argument(std::string("missing \"") + name + "\"");
    }
    return *it;
}

float Number(const json& command, const char* name) {
    const json& value = Field(command, name);
    if (!value.is_number()) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a number, not " + value.dump());
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        throw std::invalid_argument(std::string("\"") + name + "\" is out of range: " + value.dump());
    }
    return static_cast<float>(number);
}

// One script line never runs longer than this much game: a runaway wait is a script error.
constexpr float MaxSeconds = 3600.0f;
constexpr long long MaxFrames = 216000;

float Seconds(const json& command) {
    const float seconds = Number(command, "seconds");
    if (seconds < 0.0f || seconds > MaxSeconds) {
        throw std::invalid_argument("\"seconds\" must be from 0 to 3600, not " + Field(command, "seconds").dump());
    }
    return seconds;
}

std::string Text(const json& command, const char* name) {
    const json& value = Field(command, name);
    if (!value.is_string()) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a string, not " + value.dump());
    }
    return value.get<std::string>();
}

// An array of exactly `size` numbers.
std::vector<float> Numbers(const json& value, std::size_t size, const std::string& what) {
    if (!value.is_array() || value.size() != size) {
        throw std::invalid_argument(what + " must be an array of " + std::to_string(size) + " numbers, not " +
                                    value.dump());
    }
    std::vector<float> numbers;
    for (const json& item : value) {
        if (!item.is_number() || !std::isfinite(item.get<double>())) {
            throw std::invalid_argument(what + " must hold finite numbers, not " + value.dump());
        }
        numbers.push_back(item.get<float>());
    }
    return numbers;
}

json Error(const std::string& message) { return {{"ok", false}, {"error", message}}; }

} // namespace

std::string CommandRunner::RunLine(std::string_view line) {
    json command;
    try {
        command = json::parse(line);
    } catch (const json::parse_error& error) {
        return Error(std::string("malformed line: ") + error.what()).dump();
    }
    // Invalid UTF-8 in an echoed value must not stop the answer.
    return Run(command).dump(-1, ' ', false, json::error_handler_t::replace);
}

json CommandRunner::Run(const json& command) {
    if (!command.is_object()) {
        return Error("a command must be a JSON object, not " + command.dump());
    }
    const auto name = command.find("do");
    if (name == command.end() || !name->is_string()) {
        return Error("a command needs \"do\" naming it as a string: " + command.dump());
    }
    const std::string commandName = name->get<std::string>();
    try {
        json answer = Dispatch(commandName, command);
        answer["ok"] = true;
        return answer;
    } catch (const RuleBroken&) {
        throw; // the run itself has failed, not this command
    } catch (const std::exception& error) {
        return Error(commandName + ": " + error.what());
    }
}

json CommandRunner::Dispatch(const std::string& name, const json& command) {
    if (name == "wait") {
        RequireScripted();
        _session->RunSeconds(Seconds(command));
        return Clock();
    }
    if (name == "frames") {
        RequireScripted();
        const json& count = Field(command, "n");
        if (!count.is_number_integer() || count.get<long long>() < 0 || count.get<long long>() > MaxFrames) {
            throw std::invalid_argument("\"n\" must be a whole number of frames from 0 to 216000, not " + count.dump());
        }
        _session->RunFrames(count.get<int>());
        return Clock();
    }
    if (name == "click") {
        _controls.Click(Text(command, "object"));
        return Clock();
    }
    if (name == "tap") {
        _controls.Tap({Number(command, "x"), Number(command, "y")});
        return Clock();
    }
    if (name == "drag") {
        RequireScripted();
        const json& points = Field(command, "points");
        if (!points.is_array() || points.empty()) {
            throw std::invalid_argument("\"points\" must be a non-empty array of [x, y], not " + points.dump());
        }
        std::vector<Engine::Vector2> screen;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::vector<float> xy = Numbers(points[i], 2, "point " + std::to_string(i));
            screen.push_back({xy[0], xy[1]});
        }
        _controls.Drag(screen, Seconds(command));
        return Clock();
    }
    if (name == "key") {
        _controls.Key(Text(command, "key"));
        return Clock();
    }
    if (name == "project") {
        const std::vector<float> world = Numbers(Field(command, "world"), 3, "\"world\"");
        const Engine::Vector2 screen = _controls.Project({world[0], world[1], world[2]});
        return {{"screen", {screen.x, screen.y}}};
    }
    if (name == "state") {
        return DescribeGameState(*_session);
    }
    if (name == "frameStats") {
        const FrameCost& cost = _session->Cost();
        return {{"frames", cost.Frames()}, {"meanMs", cost.MeanMs()}, {"maxMs", cost.MaxMs()}};
    }
    throw std::invalid_argument("unknown command");
}

void CommandRunner::RequireScripted() const {
    if (_pace == Pace::Live) {
        throw std::invalid_argument("not available while the game runs in real time");
    }
}

json CommandRunner::Clock() const {
    return {{"frame", _session->App().GetTime().FrameCount()}, {"scene", _session->App().Scenes().ActiveName()}};
}
