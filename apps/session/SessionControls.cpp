/*
 * Plays the part of the user in a session by feeding pointer and key states to the input system
 * and running frames so that the game can react. Click, Tap and Drag all end in Press, which feeds
 * one pointer state and runs one frame, so each of them must finish with a release. Points from
 * scripts are measured from the top left and pass through ToEngine on the way in; Project and
 * ReferenceRect return theirs through FromEngine. Bad requests throw std::invalid_argument before
 * any input is fed.
 */
#include "apps/session/SessionControls.h"

#include "apps/session/GameSession.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

float Distance(Engine::Vector2 a, Engine::Vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

Engine::Vector2 Lerp(Engine::Vector2 a, Engine::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The point `along` of the way through the polyline, by length (by segment when it has none).
Engine::Vector2 AlongPath(const std::vector<Engine::Vector2>& points, float along) {
    // Needs at least one point, which Drag checks. For (0,0), (30,0), (30,10) the total is 40:
    // along 0.5 leaves 20, two thirds of the first leg, giving (20,0), and along 0.875 leaves 35,
    // giving (30,5).
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += Distance(points[i - 1], points[i]);
    }
    // Reached for a single point or for points that all coincide, where dividing by a length would
    // fail.
    if (points.size() == 1 || total <= 0.0f) {
        const float scaled = along * static_cast<float>(points.size() - 1);
        const auto segment = std::min(static_cast<std::size_t>(scaled), points.size() - 1);
        if (segment + 1 >= points.size()) {
            return points.back();
        }
        return Lerp(points[segment], points[segment + 1], scaled - static_cast<float>(segment));
    }
    float remaining = along * total;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float length = Distance(points[i - 1], points[i]);
        // The length test skips repeated points, which would otherwise divide 0 by 0 at the start
        // of a path.
        if (remaining <= length && length > 0.0f) {
            return Lerp(points[i - 1], points[i], remaining / length);
        }
        remaining -= length;
    }
    // Rounding can leave a tiny remainder after the last leg, so the end of the path is the
    // answer.
    return points.back();
}

} // namespace

Engine::SceneObject* SessionControls::Find(std::string_view objectName) const {
    return _session->Active().FindObject(objectName, true);
}

void SessionControls::Click(std::string_view objectName) {
    const std::string name(objectName);
    Engine::SceneObject* object = Find(objectName);
    if (object == nullptr) {
        throw std::invalid_argument("no object \"" + name + "\" in scene \"" + _session->Active().Name() + "\"");
    }
    // Find can return a hidden object, so this is tested apart from a missing one.
    if (!object->ActiveInHierarchy()) {
        throw std::invalid_argument("object \"" + name + "\" is not shown");
    }
    const auto* rect = object->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        throw std::invalid_argument("object \"" + name + "\" has no screen rectangle");
    }
    // Taken once, before any frame runs, so press and release share a point even if the first
    // frame moves the object.
    const Engine::Vector2 at = rect->ScreenRect().Center();
    Press(at, true);
    Press(at, false);
}

void SessionControls::Tap(Engine::Vector2 topLeftPoint) {
    const Engine::Vector2 at = ToEngine(topLeftPoint);
    Press(at, true);
    Press(at, false);
}

void SessionControls::Drag(const std::vector<Engine::Vector2>& topLeftPoints, float seconds) {
    if (topLeftPoints.empty()) {
        throw std::invalid_argument("a drag needs at least one point");
    }
    // NaN is not below 0, so the finite test is what stops it from reaching lround.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        throw std::invalid_argument("a drag's seconds must be a non-negative number, not " + std::to_string(seconds));
    }
    std::vector<Engine::Vector2> points;
    points.reserve(topLeftPoints.size());
    for (const Engine::Vector2 point : topLeftPoints) {
        points.push_back(ToEngine(point));
    }
    // At least one frame per point, even for 0 seconds: three points then give positions 0, 0.5
    // and 1 along the path. Steps are even in length, so a corner may fall between two frames.
    const long frames =
        std::max(static_cast<long>(points.size()), std::lround(seconds / Engine::Time::HeadlessFrameTime));
    for (long frame = 0; frame < frames; ++frame) {
        // A single frame would divide 0 by 0, so it goes straight to the end.
        const float along = frames == 1 ? 1.0f : static_cast<float>(frame) / static_cast<float>(frames - 1);
        Press(AlongPath(points, along), true);
    }
    // The release takes one more frame at the last point, after the pressed frames.
    Press(points.back(), false);
}

void SessionControls::Key(std::string_view keyName) {
    const std::optional<Engine::Key> key = Engine::KeyFromName(keyName);
    if (!key) {
        throw std::invalid_argument("no key is called \"" + std::string(keyName) + "\"");
    }
    Engine::InputSystem& input = _session->App().Service<Engine::InputSystem>();
    // Down and up each get their own frame, so the game sees the key held before it is let go.
    input.FeedKey(*key, true);
    _session->RunFrames(1);
    input.FeedKey(*key, false);
    _session->RunFrames(1);
}

Engine::Vector2 SessionControls::Project(Engine::Vector3 world) const {
    const Engine::Camera* camera = Engine::Camera::Main(_session->Active());
    if (camera == nullptr) {
        throw std::invalid_argument("scene \"" + _session->Active().Name() + "\" has no main camera");
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return FromEngine({screen.x, screen.y});
}

// Gives left, top, width and height. A missing object and one without a rectangle both yield
// nullopt, while a hidden object still reports its rectangle.
std::optional<std::array<float, 4>> SessionControls::ReferenceRect(std::string_view objectName) const {
    const Engine::SceneObject* object = Find(objectName);
    const auto* rect = object != nullptr ? object->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return std::nullopt;
    }
    const Engine::Rect screen = rect->ScreenRect();
    // Engine y grows upwards, so the top left corner pairs min.x with max.y.
    const Engine::Vector2 topLeft = FromEngine({screen.min.x, screen.max.y});
    const Engine::Vector2 bottomRight = FromEngine({screen.max.x, screen.min.y});
    return std::array<float, 4>{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

// Script points are those of the 720 x 1280 reference mapped into the screen's width; a taller
// screen has more reference rows below 1280, counted from the top.
Engine::Vector2 SessionControls::ToEngine(Engine::Vector2 topLeftPoint) const {
    // On a 1440 x 2560 screen the scale is 2, so (360,100) becomes (720,2360); FromEngine undoes
    // this with a scale of 0.5.
    const Engine::Screen& screen = _session->App().GetScreen();
    const float scale = static_cast<float>(screen.Width()) / Engine::Screen::ReferenceWidth;
    return {topLeftPoint.x * scale, static_cast<float>(screen.Height()) - topLeftPoint.y * scale};
}

Engine::Vector2 SessionControls::FromEngine(Engine::Vector2 engineScreenPoint) const {
    const Engine::Screen& screen = _session->App().GetScreen();
    const float scale = static_cast<float>(Engine::Screen::ReferenceWidth) / static_cast<float>(screen.Width());
    return {engineScreenPoint.x * scale, (static_cast<float>(screen.Height()) - engineScreenPoint.y) * scale};
}

void SessionControls::Press(Engine::Vector2 enginePoint, bool pressed) {
    _session->App().Service<Engine::InputSystem>().FeedPointer(enginePoint, pressed);
    _session->RunFrames(1);
}
