#pragma once

#include "apps/gl/Viewport.h"

#include <memory>

namespace Engine {
class Scene;
}

// Draws a scene's UI over the world: every running Canvas by its sort order, and the game's
// drawn cursor on top. Sprites are painted by our own code when it is made and the text comes
// from a font atlas baked into the program, so it reads no file. Needs a current OpenGL ES 3.0
// context for its whole life; only reads the scene.
class UiRenderer {
public:
    UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    void Draw(Engine::Scene& scene, const Viewport& viewport);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};
