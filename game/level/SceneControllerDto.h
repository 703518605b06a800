#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/shared/SerializablePair.h"
#include "game/spawning/MonoTutorialManager.h"

#include <vector>

// The designer's level list (battlefield root and the camera's world z for it, in playing
// order), the camera that travels between them and the tutorial shown at the first level.
struct SceneControllerDto {
    Engine::Handle<MonoTutorialManager> TutorialManager;
    std::vector<SerializablePair<Engine::Handle<Engine::SceneObject>, float>> LevelObjectsAndOffset;
    Engine::Handle<Engine::Camera> Camera;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("TutorialManager", TutorialManager);
        fields.Required("LevelObjectsAndOffset", LevelObjectsAndOffset);
        fields.Required("Camera", Camera);
    }
};
