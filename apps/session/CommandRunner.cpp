/*
 * Turns one line of script text into one JSON answer. The text is bounded and parsed, the
 * command's name picks a branch in Dispatch, and the branch checks its fields before it touches
 * the session or its controls. Bad input travels as std::invalid_argument from the checking
 * helpers to a catch in RunLine or Run, which makes it an answer with "ok" false; a RuleBroken is
 * let through to the caller. Commands that play the game answer with the frame count and the
 * active scene, so a script can follow the clock.
 */
#include "apps/session/CommandRunner.h"

#include "apps/session/GameSession.h"
#include "apps/session/GameStateReport.h"
#include "apps/session/RulesMonitor.h"
#include "engine/platform/TextExcerpt.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using nlohmann::json;

namespace {

// A value as an error message quotes it: never longer than a line, whatever the script sent.
std::string Shown(const json& value) {
    // Indent -1 keeps the dump on one line. The replace handler substitutes invalid UTF-8, where
    // the default one would throw in the middle of reporting another error.
    return Engine::TextExcerpt::Of(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// A command's field of the expected kind, or std::invalid_argument naming it.
const json& Field(const json& command, const char* name) {
    const auto it = command.find(name);
    if (it == command.end()) {
        throw std::invalid_argument(std::string("missing \"") + name + "\"");
    }
    // The reference points into `command`, so it must not outlive it.
    return *it;
}

float Number(const json& command, const char* name) {
    const json& value = Field(command, name);
    if (!value.is_number()) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a number, not " + Shown(value));
    }
    const double number = value.get<double>();
    // Checked as a double, before the cast: 1e39 is a finite double but lies above the largest
    // float, about 3.4e38, and casting it would be undefined.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        throw std::invalid_argument(std::string("\"") + name + "\" is out of range: " + Shown(value));
    }
    return static_cast<float>(number);
}

// One script line never runs longer than this much game: a runaway wait is a script error.
constexpr float MaxSeconds = 3600.0f;
// The same hour counted in frames: 3600 s at 60 frames a second.
constexpr long long MaxFrames = 216000;

// Both ends are allowed. A NaN would pass the two comparisons, but Number has refused it by then.
float Seconds(const json& command) {
    const float seconds = Number(command, "seconds");
    if (seconds < 0.0f || seconds > MaxSeconds) {
        throw std::invalid_argument("\"seconds\" must be from 0 to 3600, not " + Shown(Field(command, "seconds")));
    }
    return seconds;
}

std::string Text(const json& command, const char* name) {
    const json& value = Field(command, name);
    if (!value.is_string()) {
        throw std::invalid_argument(std::string("\"") + name + "\" must be a string, not " + Shown(value));
    }
    return value.get<std::string>();
}

// An array of exactly `size` numbers.
std::vector<float> Numbers(const json& value, std::size_t size, const std::string& what) {
    if (!value.is_array() || value.size() != size) {
        throw std::invalid_argument(what + " must be an array of " + std::to_string(size) + " numbers, not " +
                                    Shown(value));
    }
    std::vector<float> numbers;
    for (const json& item : value) {
        // is_number() has to come first: get<double>() on a string or an object throws the
        // library's own type error, and the message below would be lost.
        if (!item.is_number() || !std::isfinite(item.get<double>()) ||
            std::abs(item.get<double>()) > std::numeric_limits<float>::max()) {
            throw std::invalid_argument(what + " must hold finite numbers, not " + Shown(value));
        }
        numbers.push_back(item.get<float>());
    }
    return numbers;
}

json Error(const std::string& message) { return {{"ok", false}, {"error", message}}; }

// Thrown from the parser's callback to end the parse at once; returning false there would merely
// drop the value and read on. It is no json::exception, so ParseLine can tell it from a syntax
// error.
class TooDeep : public std::exception {};

// The command of one line, or std::invalid_argument saying why the line is none. Bounded before
// anything is built: a line of nested arrays must not exhaust the stack, and a NUL would make the
// parser ignore the rest of the line.
json ParseLine(std::string_view line) {
    if (line.size() > CommandRunner::MaxLineBytes) {
        throw std::invalid_argument("longer than " + std::to_string(CommandRunner::MaxLineBytes) + " bytes");
    }
    if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
        throw std::invalid_argument("a NUL byte at byte " + std::to_string(nul));
    }
    const auto limitDepth = [](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost object or array arrives with depth 0, so with MaxDepth 16 the depths 0 to
        // 15 pass and the seventeenth nested opening throws.
        if (opens && depth >= static_cast<int>(CommandRunner::MaxDepth)) {
            throw TooDeep();
        }
        return true;
    };
    try {
        // The whole line has to be a single JSON value: an empty line, or text after the value,
        // ends in a parse error.
        return json::parse(line, limitDepth);
    } catch (const TooDeep&) {
        throw std::invalid_argument("nested deeper than " + std::to_string(CommandRunner::MaxDepth) + " levels");
    } catch (const json::exception& error) {
        // The library's message quotes the bad token, which may be long or not UTF-8.
        throw std::invalid_argument(Engine::TextExcerpt::Of(error.what(), 200));
    }
}

// Invalid UTF-8 in an echoed value must not stop the answer.
std::string Written(const json& answer) { return answer.dump(-1, ' ', false, json::error_handler_t::replace); }

} // namespace

// Just the parsing stands inside the try. Run turns command failures into answers itself, and what
// it rethrows has to leave this function too.
std::string CommandRunner::RunLine(std::string_view line) {
    json command;
    try {
        command = ParseLine(line);
    } catch (const std::invalid_argument& error) {
        return Written(Error(std::string("malformed line: ") + error.what()));
    }
    return Written(Run(command));
}

json CommandRunner::Run(const json& command) {
    if (!command.is_object()) {
        return Error("a command must be a JSON object, not " + Shown(command));
    }
    const auto name = command.find("do");
    if (name == command.end() || !name->is_string()) {
        return Error("a command needs \"do\" naming it as a string: " + Shown(command));
    }
    const std::string commandName = name->get<std::string>();
    try {
        json answer = Dispatch(commandName, command);
        // Each branch of Dispatch returns an object, so the key can be added here in one place.
        answer["ok"] = true;
        return answer;
    } catch (const RuleBroken&) {
        throw; // the run itself has failed, not this command
    } catch (const std::exception& error) {
        // A message may quote what the script sent (an object's or a key's name) at any length.
        return Error(Engine::TextExcerpt::Of(commandName) + ": " + Engine::TextExcerpt::Of(error.what(), 400));
    }
}

// Compares the name with each command in turn. A branch refuses by throwing, and Run puts the
// command's name in front of the message.
json CommandRunner::Dispatch(const std::string& name, const json& command) {
    if (name == "wait") {
        RequireScripted();
        _session->RunSeconds(Seconds(command));
        return Clock();
    }
    if (name == "frames") {
        RequireScripted();
        const json& count = Field(command, "n");
        // A count written as 2.0 is a float to the parser and is refused. The range is tested as
        // long long, before the narrowing to int below; an unsigned value too big for long long
        // turns negative and fails the first bound.
        if (!count.is_number_integer() || count.get<long long>() < 0 || count.get<long long>() > MaxFrames) {
            throw std::invalid_argument("\"n\" must be a whole number of frames from 0 to 216000, not " + Shown(count));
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
        // The points and the seconds are both checked before Drag is called, so a bad field never
        // leaves a drag half done.
        const std::vector<Engine::Vector2> screen = DragPoints(command);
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
        // JSON has no infinity or NaN, and the library would write them as null; an error tells
        // the script more.
        if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) {
            throw std::invalid_argument("\"world\" " + Shown(Field(command, "world")) +
                                        " has no finite point on the screen");
        }
        return {{"screen", {screen.x, screen.y}}};
    }
    if (name == "state") {
        return DescribeGameState(*_session);
    }
    if (name == "frameStats") {
        const FrameCost& cost = _session->Cost();
        return {{"frames", cost.Frames()}, {"meanMs", cost.MeanMs()}, {"maxMs", cost.MaxMs()}};
    }
    // Reached when no name matched: a command "jump" is answered with "jump: unknown command".
    throw std::invalid_argument("unknown command");
}

std::vector<Engine::Vector2> CommandRunner::DragPoints(const json& command) {
    const json& points = Field(command, "points");
    if (!points.is_array() || points.empty()) {
        throw std::invalid_argument("\"points\" must be a non-empty array of [x, y], not " + Shown(points));
    }
    // The count is tested before the loop, so an oversized list is refused without converting a
    // point.
    if (points.size() > MaxDragPoints) {
        throw std::invalid_argument("\"points\" holds " + std::to_string(points.size()) + " points, more than " +
                                    std::to_string(MaxDragPoints));
    }
    std::vector<Engine::Vector2> screen;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Points are numbered from 0 in the message, as in the script's own array.
        const std::vector<float> xy = Numbers(points[i], 2, "point " + std::to_string(i));
        screen.push_back({xy[0], xy[1]});
    }
    return screen;
}

// Called first in the branches that need game time, so in Live pace the refusal comes before
// complaints about fields.
void CommandRunner::RequireScripted() const {
    if (_pace == Pace::Live) {
        throw std::invalid_argument("not available while the game runs in real time");
    }
}

// Read after the command has run, so it reports where the game really stands, even when a wait
// ended early because the game asked to quit.
json CommandRunner::Clock() const {
    return {{"frame", _session->App().GetTime().FrameCount()}, {"scene", _session->App().Scenes().ActiveName()}};
}
