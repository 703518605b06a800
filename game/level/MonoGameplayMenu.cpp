#include "game/level/MonoGameplayMenu.h"

#include "engine/scene/Application.h"
#include "game/level/LevelLabel.h"
#include "game/level/SceneController.h"

#include <stdexcept>
#include <string>

void MonoGameplayMenu::Construct(ISceneService& sceneService) {
    if (!levelText) {
        throw std::invalid_argument("MonoGameplayMenu on '" + Object().Name() + "'.levelText: not set");
    }
    _sceneService = &sceneService;
    // Never removed: the service and this menu go with the scene.
    sceneService.OnLevelChanged().Add(this, &MonoGameplayMenu::ValidateLevel);
}

void MonoGameplayMenu::OnEnabled() {
    if (_sceneService == nullptr) {
        throw std::logic_error("MonoGameplayMenu on '" + Object().Name() + "': Construct was not called");
    }
    // The level change raised while the scene was being built reached no component.
    ValidateLevel();
}

void MonoGameplayMenu::ValidateLevel() { levelText->text = LevelLabel(_sceneService->LevelToUi()); }

void MonoGameplayMenu::Restart() { App().Scenes().Load(SceneController::GameScenePath); }
