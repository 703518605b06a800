#pragma once

#include "apps/session/SessionControls.h"

#include "engine/math/Vector2.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GameSession;

// A script's interface to a session: one JSON command line in, one JSON answer line out.
//   {"do":"wait","seconds":S}  {"do":"frames","n":N}  {"do":"click","object":NAME}
//   {"do":"tap","x":X,"y":Y}   {"do":"drag","points":[[X,Y],...],"seconds":S}
//   {"do":"key","key":NAME}    {"do":"project","world":[X,Y,Z]}  {"do":"state"}
//   {"do":"frameStats"}: frames run so far and their mean and longest wall-clock cost in ms
// Screen points are pixels from the top-left corner. Every answer carries "ok"; a failed
// command answers "ok":false with an "error" naming the command and what was wrong, and leaves
// the runner ready for the next line, whatever bytes the line held.
class CommandRunner {
public:
    // Bounds of one line: anything past them is refused, never run (docs/headless-runner.md).
    static constexpr std::size_t MaxLineBytes = 1024 * 1024;
    static constexpr std::size_t MaxDepth = 16;
    static constexpr std::size_t MaxDragPoints = 10000;

    // Scripted: the script owns the clock. Live: the game runs in real time on its own (a web page), so
    // the commands that wait for game time (wait, frames, drag) are refused.
    enum class Pace { Scripted, Live };

    explicit CommandRunner(GameSession& session, Pace pace = Pace::Scripted)
        : _session(&session), _controls(session), _pace(pace) {}

    std::string RunLine(std::string_view line);
    // The answer to one parsed command.
    nlohmann::json Run(const nlohmann::json& command);

private:
    nlohmann::json Dispatch(const std::string& name, const nlohmann::json& command);
    nlohmann::json Clock() const;
    static std::vector<Engine::Vector2> DragPoints(const nlohmann::json& command);

    void RequireScripted() const;

    GameSession* _session;
    SessionControls _controls;
    Pace _pace;
};
