#pragma once

#include "apps/desktop/ScriptDisplay.h"
#include "apps/session/CommandRunner.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

class GameSession;

// Plays horde-sim's command lines in the window. Waits and frame counts advance one 1/60 s frame
// at a time, each shown, so the game moves exactly as it does headless; the other commands run
// as they do there and the result is shown. One more command writes a picture of the frame:
//   {"do":"screenshot","file":"x.png"}
// The answers are horde-sim's, one JSON line per command.
class ScriptPlayer {
public:
    ScriptPlayer(GameSession& session, ScriptDisplay& display)
        : _session(&session), _display(&display), _runner(session) {}

    // Every non-blank line to the end, or until the game quits or the window closes.
    void Play(std::istream& script, std::ostream& answers);
    std::string RunLine(std::string_view line);
    bool Stopped() const;

private:
    nlohmann::json Screenshot(const nlohmann::json& command);
    // The frames a valid wait or frame count asks for; none for anything else.
    std::optional<long long> FramesOf(const nlohmann::json& command) const;
    nlohmann::json StepFrames(long long frames);

    GameSession* _session;
    ScriptDisplay* _display;
    CommandRunner _runner;
};
