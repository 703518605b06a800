#pragma once

#include "engine/scene/SceneSystem.h"

#include <vector>

namespace Engine {

class Canvas;
class Scene;
class SceneObject;

// The running canvases of a scene, for the event system and the renderer. Canvases join when
// enabled and leave when disabled, so the list never holds a freed canvas.
class CanvasRegistry : public SceneSystem {
public:
    explicit CanvasRegistry(Scene& scene) { (void)scene; }

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // The canvases that are not inside another canvas, from the bottom-most to the top-most
    // (sortOrder, then hierarchy order). Valid until the next call; pointers for this call only.
    const std::vector<Canvas*>& RootsInDrawOrder();

    // Whether `a` comes before `b` in a depth-first walk of the hierarchy (parents first).
    static bool PrecedesInHierarchy(const SceneObject& a, const SceneObject& b);

private:
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _ordered;
};

} // namespace Engine
