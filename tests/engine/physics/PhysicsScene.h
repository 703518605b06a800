/*
 * Gives the physics tests a loaded scene to build in, and a component that records which contact
 * hooks were called. The shape helpers create an object, place it, set the collider's size and
 * then sync the world, so queries can follow without a step. Steps advances the world alone; tests
 * that want the frame loop go through the fixture's driver.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneFixture.h"

#include <string>
#include <vector>

// A started scene with its physics world, and shortcuts for objects carrying one collider.
class PhysicsScene {
public:
    // Members are initialised in the order they are declared, and each one here needs the one
    // before: the fixture loads the scene, and the scene supplies the world. Keep fixture, scene
    // and world in that order.
    PhysicsScene() : scene(&fixture.Load([](Engine::Scene&) {})), world(&scene->System<Engine::PhysicsWorld>()) {}

    // Makes no sync itself; the shape helpers do that once their collider is complete.
    Engine::SceneObject& Object(const std::string& name, Engine::Vector3 position, int layer = 0) {
        Engine::SceneObject& object = scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    Engine::SphereCollider& Sphere(const std::string& name, Engine::Vector3 position, float radius, int layer = 0) {
        Engine::SceneObject& object = Object(name, position, layer);
        auto& collider = object.AddComponent<Engine::SphereCollider>();
        collider.radius = radius;
        // AddComponent returns a collider with its default radius, so the sync has to come after
        // the radius is set.
        world->SyncTransforms();
        return collider;
    }
    Engine::CapsuleCollider& Capsule(const std::string& name, Engine::Vector3 position, float radius, float height,
                                     int layer = 0) {
        Engine::SceneObject& object = Object(name, position, layer);
        auto& collider = object.AddComponent<Engine::CapsuleCollider>();
        collider.radius = radius;
        collider.height = height;
        world->SyncTransforms();
        return collider;
    }
    Engine::BoxCollider& Box(const std::string& name, Engine::Vector3 position, Engine::Vector3 size,
                             float yawDegrees = 0.0f, int layer = 0) {
        Engine::SceneObject& object = Object(name, position, layer);
        object.GetTransform().SetRotation(Engine::Quaternion::Euler({0.0f, yawDegrees, 0.0f}));
        auto& collider = object.AddComponent<Engine::BoxCollider>();
        collider.size = size;
        world->SyncTransforms();
        return collider;
    }
    Engine::PhysicsBody& Body(Engine::SceneObject& object) { return object.AddComponent<Engine::PhysicsBody>(); }

    // Calls FixedStep directly, so exactly count steps run, whatever the frame time; 50 of them
    // make one second.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world->FixedStep(Engine::Time::FixedDeltaTime);
        }
    }

    SceneFixture fixture;
    Engine::Scene* scene;
    Engine::PhysicsWorld* world;
};

// Writes every contact hook into a shared journal as "<object>.<hook>:<other collider's object>".
class ContactJournal : public Engine::Component {
    ENGINE_COMPONENT(ContactJournal)
public:
    // A journal made this way has no list to write to, and Note then does nothing.
    ContactJournal() = default;
    explicit ContactJournal(std::vector<std::string>& journal) : _journal(&journal) {}

    void OnContactBegin(Engine::Collider& other) override { Note("begin", other); }
    void OnContactStay(Engine::Collider& other) override { Note("stay", other); }
    void OnContactEnd(Engine::Collider& other) override { Note("end", other); }
    void OnTriggerEnter(Engine::Collider& other) override { Note("enter", other); }

private:
    void Note(const char* hook, Engine::Collider& other) {
        if (_journal != nullptr) {
            _journal->push_back(Object().Name() + "." + hook + ":" + other.Object().Name());
        }
    }
    // Not owned. The list must outlive the scene, since unloading can still call the end hooks.
    std::vector<std::string>* _journal = nullptr;
};
