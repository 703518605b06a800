#pragma once

#include "CrowdTrajectories.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"

#include <vector>

namespace Engine {
class NavAgent;
class NavigationWorld;
class PhysicsWorld;
class Scene;
class SceneObject;
class Collider;
} // namespace Engine

// The crowd field as a scene: walkers (agents among obstacles, for the navigation) or colliders
// (ground, barricades that listen for contacts, the finish trigger and one capsule body per
// creature, for the physics replaying recorded trajectories).
class CrowdField {
public:
    enum class Parts { Walkers, Colliders };
    static constexpr int UnitLayer = 1;
    static constexpr int GroundLayer = 3;

    CrowdField(int creatures, Parts parts);

    // Walkers.
    void StepNavigation();
    void Steer();             // a new spot for each that arrived
    void Redirect(int count); // a drawn row: `count` agents given new spots at once
    Engine::Vector2 GroundPosition(int agent) const;

    // Colliders.
    void Place(const CrowdTrajectories& trajectories, int frame);
    void StepPhysics();
    std::size_t Pairs() const;
    long long ContactHooksHeard() const;
    std::size_t SphereQueries(const std::vector<Engine::Vector3>& centers, float radius);
    std::size_t Rays(const std::vector<Engine::Vector3>& targets);

private:
    Engine::SceneObject& Object(const char* name, Engine::Vector3 position, int layer);
    Engine::Vector3 Spot();

    Engine::RecordingPlatform _platform;
    Engine::Application _app;
    Engine::Scene* _scene = nullptr;
    CrowdNumbers _numbers{20240611};
    std::vector<Engine::NavAgent*> _agents;
    std::vector<Engine::SceneObject*> _creatures;
    std::vector<Engine::Collider*> _found;
    long long _hooks = 0;
};
