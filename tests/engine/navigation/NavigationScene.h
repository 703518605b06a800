/*
 * Sets up an empty loaded scene for navigation tests and fills it on request. Agents and obstacles
 * are created as named scene objects, and the returned references belong to the scene, so they
 * must not outlive this object. Steps advances the navigation world alone: no frame runs, so
 * physics and other per-frame work stand still.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/SceneFixture.h"

#include <string>

// A started scene with its navigation world, and shortcuts for agents and obstacles.
class NavigationScene {
public:
    NavigationScene() : scene(&fixture.Load([](Engine::Scene&) {})), world(&scene->System<Engine::NavigationWorld>()) {}

    Engine::NavAgent& Agent(const std::string& name, Engine::Vector3 position, float speed = 3.5f,
                            float radius = 0.5f) {
        Engine::SceneObject& object = scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        // The settings are written after the component is attached, so a bad speed or radius shows
        // up at the next step, not here.
        auto& agent = object.AddComponent<Engine::NavAgent>();
        agent.speed = speed;
        agent.radius = radius;
        return agent;
    }
    Engine::NavObstacle& Obstacle(const std::string& name, Engine::Vector3 position, Engine::Vector3 size,
                                  float yawDegrees = 0.0f) {
        Engine::SceneObject& object = scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(Engine::Quaternion::Euler({0.0f, yawDegrees, 0.0f}));
        auto& obstacle = object.AddComponent<Engine::NavObstacle>();
        obstacle.size = size;
        return obstacle;
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world->FixedStep(Engine::Time::FixedDeltaTime);
        }
    }
    static Engine::Vector3 At(const Engine::NavAgent& agent) { return agent.GetTransform().Position(); }

    // Must stay declared before the two pointers: members are initialised in this order, and both
    // are obtained from the loaded fixture.
    SceneFixture fixture;
    Engine::Scene* scene;
    Engine::NavigationWorld* world;
};
