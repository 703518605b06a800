#include "game/level/MonoSceneLink.h"

#include "engine/scene/Application.h"

#include <stdexcept>

void MonoSceneLink::Validate() const {
    if (scene.empty()) {
        throw std::invalid_argument("MonoSceneLink.scene: names no scene");
    }
}

// A scene missing from the assets is the designer's mistake: said once per press, the player stays.
void MonoSceneLink::Open() {
    if (!App().Scenes().Has(scene)) {
        App().GetLog().Error("MonoSceneLink on \"" + Object().Path() + "\": no scene \"" + scene + "\" to open");
        return;
    }
    App().Scenes().Load(scene);
}
