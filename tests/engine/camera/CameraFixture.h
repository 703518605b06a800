#pragma once

#include "engine/camera/Camera.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <utility>

// An application with recording platform services and one loaded scene for camera tests.
class CameraFixture {
public:
    CameraFixture() : app(platform.Services()) {}

    Engine::Scene& Load(std::function<void(Engine::Scene&)> build = [](Engine::Scene&) {}) {
        app.Scenes().Register({"Tests/Camera", "Camera", std::move(build)});
        app.Scenes().LoadNow("Camera");
        return *app.Scenes().Active();
    }

    // A camera at `position` turned by `rotation`, in the loaded scene.
    Engine::Camera& AddCamera(Engine::Vector3 position, Engine::Quaternion rotation,
                              Engine::CameraProjection projection = Engine::CameraProjection::Perspective) {
        Engine::SceneObject& object = app.Scenes().Active()->CreateObject("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(rotation);
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.projection = projection;
        return camera;
    }

    Engine::RecordingPlatform platform;
    Engine::Application app;
};
