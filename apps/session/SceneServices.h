#pragma once

#include "engine/scene/Scene.h"

// A service of the scene's container by the type it is exposed as (Exposed), seen as its class
// (Concrete), or null when the scene declares none: the game binds most services only under
// their interfaces, and a report or a census needs the whole class.
template <class Concrete, class Exposed = Concrete>
Concrete* FindSceneService(Engine::Scene& scene) {
    Engine::ServiceContainer& container = scene.Container();
    if (!container.Has<Exposed>()) {
        return nullptr;
    }
    return dynamic_cast<Concrete*>(&container.Resolve<Exposed>());
}
