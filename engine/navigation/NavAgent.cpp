/*
 * Holds one agent's settings, destination and walking state, while NavigationWorld does the moving
 * through friend access. SetDestination and Warp only raise _replan; the corners are worked out
 * when a step or a query needs them. Enabling registers the agent with the scene's
 * NavigationWorld, which fills in _world; until then queries fall back to a straight way.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

NavAgent::NavAgent(const NavAgent& other)
    : Component(other), speed(other.speed), acceleration(other.acceleration), stoppingDistance(other.stoppingDistance),
      radius(other.radius), angularSpeed(other.angularSpeed), updateRotation(other.updateRotation) {}

void NavAgent::SetDestination(Vector3 destination) {
    if (!std::isfinite(destination.x) || !std::isfinite(destination.y) || !std::isfinite(destination.z)) {
        throw std::invalid_argument("NavAgent on \"" + Object().Path() + "\": the destination is not a finite point");
    }
    // Chasing a target sets the same destination frame after frame: plan again only on a change.
    if (_hasPath && (destination - _destination).SqrLength() < 1e-8f) {
        // The stored destination stays as it was, so slow drift is measured from the last accepted
        // point and causes a new plan once it reaches about 1e-4 units.
        return;
    }
    _destination = destination;
    _hasPath = true;
    _replan = true;
}

float NavAgent::RemainingDistance() const {
    if (!_hasPath) {
        return 0.0f;
    }
    EnsurePlanned();
    // From (0, 0) with corners (3, 4) and (3, 10) the sum is 5 + 6 = 11; stoppingDistance is not
    // taken off.
    Vector2 at = GroundPosition();
    float length = 0.0f;
    for (const Vector2 corner : _corners) {
        length += Vector2::Distance(at, corner);
        at = corner;
    }
    return length;
}

std::vector<Vector3> NavAgent::PathCorners() const {
    std::vector<Vector3> corners;
    if (!_hasPath) {
        return corners;
    }
    EnsurePlanned();
    const float height = GetTransform().Position().y;
    for (const Vector2 corner : _corners) {
        corners.emplace_back(corner.x, height, corner.y);
    }
    return corners;
}

void NavAgent::SetStopped(bool stopped) {
    _stopped = stopped;
    if (stopped) {
        _velocity = {};
        _currentSpeed = 0.0f;
    }
}

void NavAgent::ResetPath() {
    _hasPath = false;
    _replan = false;
    _corners.clear();
    _velocity = {};
    _currentSpeed = 0.0f;
}

void NavAgent::Warp(Vector3 position) {
    GetTransform().SetPosition(position);
    _velocity = {};
    _currentSpeed = 0.0f;
    // The corners led on from the old place, so they are planned again, but only if there is a
    // destination.
    _replan = _hasPath;
}

void NavAgent::OnEnabled() { GetScene().System<NavigationWorld>().Register(*this); }

void NavAgent::OnDisabled() {
    _velocity = {};
    _currentSpeed = 0.0f;
    if (_world != nullptr) {
        _world->Unregister(*this);
    }
}

Vector2 NavAgent::GroundPosition() const {
    const Vector3 position = GetTransform().Position();
    return {position.x, position.z};
}

void NavAgent::EnsurePlanned() const {
    if (_world != nullptr) {
        _world->Plan(*this, GroundPosition());
    } else if (_replan) {
        // Outside a world no obstacles are known, so the goal is the one corner. Register raises
        // _replan again, so this straight way is replaced after enabling.
        _corners.assign(1, Vector2{_destination.x, _destination.z});
        _replan = false;
    }
}

void NavAgent::Validate() const {
    const std::pair<const char*, float> settings[] = {
        {"speed", speed}, {"stoppingDistance", stoppingDistance}, {"radius", radius}, {"angularSpeed", angularSpeed}};
    for (const auto& [field, value] : settings) {
        // The negated comparison also refuses NaN, which fails every ordered comparison.
        if (!(value >= 0.0f) || std::isinf(value)) {
            throw std::invalid_argument("NavAgent on \"" + Object().Path() + "\": " + field + " " +
                                        std::to_string(value) + " must be a finite number, zero or more");
        }
    }
    if (!(acceleration > 0.0f) || std::isinf(acceleration)) {
        throw std::invalid_argument("NavAgent on \"" + Object().Path() + "\": acceleration " +
                                    std::to_string(acceleration) + " must be a finite number above zero");
    }
}

} // namespace Engine
