#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameSession;

namespace Engine {
class SceneObject;
}

// What a player does, fed through the input devices a frame at a time. Screen points here are
// pixels of the 720 x 1280 reference screen measured from the top-left corner, as a script writer
// reads a screenshot, whatever the real screen's size (a window scales them), so one script plays
// the same everywhere; the engine's own are real pixels from the bottom-left. Each call throws std::invalid_argument
// with the reason when it cannot be done; nothing has been fed then.
class SessionControls {
public:
    explicit SessionControls(GameSession& session) : _session(&session) {}

    // A press and a release at the centre of the named object's screen rectangle, a frame each.
    // The object must be shown (active in the hierarchy) and have a rectangle.
    void Click(std::string_view objectName);
    void Tap(Engine::Vector2 topLeftPoint);
    // Presses at the first point and moves through the others over `seconds` (at least a frame
    // per point), then lets go a frame later.
    void Drag(const std::vector<Engine::Vector2>& topLeftPoints, float seconds);
    // Pressed a frame, released a frame. Names as Engine::KeyFromName reads them.
    void Key(std::string_view keyName);
    // The screen point of a world point through the main camera.
    Engine::Vector2 Project(Engine::Vector3 world) const;

    // The named object's screen rectangle as [left, top, width, height] in reference pixels from the
    // top-left corner; none when there is no such object or it has no rectangle.
    std::optional<std::array<float, 4>> ReferenceRect(std::string_view objectName) const;

    // The named object anywhere in the active scene, inactive ones included, or null.
    Engine::SceneObject* Find(std::string_view objectName) const;

private:
    Engine::Vector2 ToEngine(Engine::Vector2 topLeftPoint) const;
    Engine::Vector2 FromEngine(Engine::Vector2 engineScreenPoint) const;
    void Press(Engine::Vector2 enginePoint, bool pressed);

    GameSession* _session;
};
