#pragma once

#include "apps/gl/Viewport.h"

#include <memory>

namespace Engine {
class Scene;
}

// Draws the 3D battlefield of a scene into the viewport: cleared with the main camera's
// background colour, every active MeshShape lit by one sun, a soft shadow under every living
// creature and a burst for every shown particle effect. Shapes are drawn instanced, one draw call
// per mesh kind and pass, however many there are. It only reads the scene.
//
// Needs a current OpenGL ES 3.0 context from construction to destruction. Draw leaves depth
// testing, face culling and blending off for whatever is drawn next.
class WorldRenderer {
public:
    WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    ~WorldRenderer();

    // Throws std::invalid_argument naming the camera for settings that make no view, and for an
    // empty viewport.
    void Draw(Engine::Scene& scene, const Viewport& viewport);

    // Draw calls issued by the last Draw (the clear not counted).
    int LastDrawCalls() const;

private:
    struct Gpu;
    std::unique_ptr<Gpu> _gpu;
};
