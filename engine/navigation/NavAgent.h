#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

class NavigationWorld;

// Walks its object over the flat ground to a destination, in the fixed steps: speeding up and
// braking at `acceleration` so that it comes to rest `stoppingDistance` short of the destination,
// never beyond it; going round standing obstacles (NavObstacle) and keeping `radius` away from
// other agents. Distances are measured on the ground; the object keeps its height.
class NavAgent : public Component {
    ENGINE_COMPONENT(NavAgent)
public:
    NavAgent() = default;
    // A copy takes the settings, not the way or the world.
    NavAgent(const NavAgent& other);

    float speed = 3.5f;         // world units per second
    float acceleration = 40.0f; // world units per second squared, speeding up and braking
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float angularSpeed = 720.0f; // degrees per second, turning to face where it walks
    bool updateRotation = true;

    void VisitFields(FieldVisitor& fields) override {
        fields.Field("speed", speed);
        fields.Field("acceleration", acceleration);
        fields.Field("stoppingDistance", stoppingDistance);
        fields.Field("radius", radius);
        fields.Field("angularSpeed", angularSpeed);
        fields.Field("updateRotation", updateRotation);
    }
    // Throws std::invalid_argument naming the object and the first setting out of range.
    void Validate() const;

    // Gives the agent a way to `destination` (worked out at the next step or distance asked for).
    // A destination inside an obstacle means walking up to that obstacle's nearest edge.
    void SetDestination(Vector3 destination);
    Vector3 Destination() const { return _destination; }
    bool HasPath() const { return _hasPath; }
    // Length of the way left to the destination; 0 without a way.
    float RemainingDistance() const;
    // The corners still ahead, the goal last (on the ground, at the object's height).
    std::vector<Vector3> PathCorners() const;
    bool IsStopped() const { return _stopped; }
    // A stopped agent stands still and keeps its way.
    void SetStopped(bool stopped);
    // Forgets the way: the agent stands still until given a new destination.
    void ResetPath();
    // The walking velocity of the last step; zero while standing.
    Vector3 Velocity() const { return _velocity; }
    // Puts the agent at `position` at once, standing, keeping its destination.
    void Warp(Vector3 position);

    void OnEnabled() final;
    void OnDisabled() final;

private:
    friend class NavigationWorld;

    Vector2 GroundPosition() const;
    void EnsurePlanned() const;

    NavigationWorld* _world = nullptr;
    std::uint32_t _slot = 0;
    Vector3 _destination;
    bool _hasPath = false;
    bool _stopped = false;
    Vector3 _velocity;
    float _currentSpeed = 0.0f;
    // The way is worked out lazily, also from const queries.
    mutable bool _replan = false;
    mutable std::uint64_t _plannedFor = 0; // obstacle version the way was planned against
    mutable std::vector<Vector2> _corners;
};

} // namespace Engine
