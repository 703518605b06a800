/*
 * Registers Camera by name, with Validate as the finishing step for a loaded camera.
 */
#include "engine/camera/CameraDataTypes.h"

#include "engine/camera/Camera.h"
#include "engine/data/DataTypes.h"

namespace Engine {

void RegisterCameraDataTypes(DataTypes& types) {
    types.components.Register<Camera>("Camera", [](Camera& camera) { camera.Validate(); });
}

} // namespace Engine
