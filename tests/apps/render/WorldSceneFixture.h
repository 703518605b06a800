/*
 * Builds small scenes in code for the render tests. WorldScene::Load registers a builder function
 * and loads it at once; inside that function the free helpers hang a camera, shapes or a model
 * with materials on scene objects. The helpers return references to the new components, which
 * tests keep to change or query them while the scene is loaded.
 */
#pragma once

#include "engine/camera/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/visual/MeshShape.h"
#include "game/combat/Material.h"
#include "game/combat/MonoEffectController.h"
#include "game/combat/SkinnedMeshRenderer.h"

#include <functional>
#include <memory>
#include <string>

// An application whose one scene is built in code, with headless frames of 1/60 s.
struct WorldScene {
    // The order matters: the application is built from the platform's services and the driver from
    // the application.
    Engine::RecordingPlatform platform;
    Engine::Application app{platform.Services()};
    Engine::HeadlessDriver driver{app};

    // The builder has run when this returns, so pointers it set through its captures can be used
    // straight away. LoadNow must be given the same name as Register.
    Engine::Scene& Load(std::function<void(Engine::Scene&)> build) {
        app.Scenes().Register({"Tests/World", "World", std::move(build)});
        app.Scenes().LoadNow("World");
        return *app.Scenes().Active();
    }
};

// A main camera at `position` looking at `target`.
inline Engine::Camera& AddCamera(Engine::Scene& scene, Engine::Vector3 position, Engine::Vector3 target,
                                 Engine::Color background = {0.1f, 0.2f, 0.3f, 1.0f}) {
    Engine::SceneObject& object = scene.CreateObject("Camera");
    object.SetTag(std::string(Engine::Camera::MainCameraTag));
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(Engine::Quaternion::Facing(position, target));
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    camera.backgroundColor = background;
    return camera;
}

// The default material of -1 means none, so the shape shows `color`; 0 and up index the materials
// of a renderer above it.
inline Engine::MeshShape& AddShape(Engine::SceneObject& object, Engine::MeshKind kind, Engine::Vector3 size,
                                   Engine::Color color, int material = -1) {
    Engine::MeshShape& shape = object.AddComponent<Engine::MeshShape>();
    shape.shape = kind;
    shape.size = size;
    shape.color = color;
    shape.material = material;
    return shape;
}

// A creature-like model: a renderer with the given materials and its flash controller.
inline SkinnedMeshRenderer& AddModel(Engine::SceneObject& object, std::initializer_list<Engine::Color> colors) {
    SkinnedMeshRenderer& renderer = object.AddComponent<SkinnedMeshRenderer>();
    for (const Engine::Color color : colors) {
        // A part's index follows the order of `colors`. All the materials share one name, so only
        // place and colour tell them apart.
        renderer.sharedMaterials.push_back(std::make_shared<const Material>(Material{"m", color}));
    }
    object.AddComponent<MonoEffectController>().meshRenderer = renderer;
    return renderer;
}
