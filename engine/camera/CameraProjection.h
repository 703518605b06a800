#pragma once

namespace Engine {

enum class CameraProjection {
    Perspective,
    Orthographic,
};

} // namespace Engine
