/*
 * Shows the current level and the points passed while game time is stopped, then hands over to the
 * level when Play is clicked. Construct checks the widgets and must run before OnEnabled, which
 * reads the level from the stored service; the buttons receive this controller on the first frame.
 * Play swaps the menu for the gameplay objects and lets time run again.
 */
#include "game/level/MonoMenuController.h"

#include "engine/scene/Application.h"
#include "game/level/LevelLabel.h"

#include <stdexcept>
#include <string>

namespace {

template <class T>
void CheckSet(const Engine::Handle<T>& handle, const std::string& where, const std::string& field) {
    if (!handle) {
        throw std::invalid_argument(where + field + ": not set");
    }
}

} // namespace

void MonoMenuController::Construct(ISceneService& sceneService) {
    // Runs before the service is stored, so a failed first check leaves _sceneService null and
    // OnEnabled still refuses to run.
    Validate(sceneService);
    _sceneService = &sceneService;
}

void MonoMenuController::Validate(const ISceneService& sceneService) const {
    const std::string where = "MonoMenuController on '" + Object().Name() + "'.";
    // The points are indexed by level number without a bound test.
    const int needed = sceneService.LevelsLenght() - 1;
    // With 5 levels the highest index OnEnabled touches is 5 - 2 = 3, so 4 points are enough; more
    // are allowed, but each must be set.
    if (static_cast<int>(progress.size()) < needed) {
        throw std::invalid_argument(where + "progress: needs at least " + std::to_string(needed) +
                                    " points (one per level but the last), has " + std::to_string(progress.size()));
    }
    for (std::size_t i = 0; i < progress.size(); ++i) {
        CheckSet(progress[i], where, "progress[" + std::to_string(i) + "]");
    }
    CheckSet(exitUI, where, "exitUI");
    CheckSet(gamePlayPanel, where, "gamePlayPanel");
    CheckSet(gamePlayMenu, where, "gamePlayMenu");
    CheckSet(settingButton, where, "settingButton");
    CheckSet(levelText, where, "levelText");
    for (std::size_t i = 0; i < progressButtons.size(); ++i) {
        CheckSet(progressButtons[i], where, "progressButtons[" + std::to_string(i) + "]");
    }
}

void MonoMenuController::OnEnabled() {
    if (_sceneService == nullptr) {
        throw std::logic_error("MonoMenuController on '" + Object().Name() + "': Construct was not called");
    }
    const int level = _sceneService->LevelToUi();
    // At level 3 this colours points 0 and 1; at level 1 the bound is -1 and nothing is coloured.
    for (int i = 0; i <= level - 2; ++i) {
        progress[static_cast<std::size_t>(i)]->color = PassedPointColor;
    }
    levelText->text = LevelLabel(level);
    // Closing the exit dialog over the menu must not let time run.
    exitUI->SetIsMenu(true);
    App().GetTime().SetTimeScale(0.0f);
}

void MonoMenuController::OnFirstFrame() {
    for (const Engine::Handle<MonoProgressButton>& button : progressButtons) {
        button->SetMenuController(this);
    }
}

void MonoMenuController::Play() {
    Object().SetActive(false);
    gamePlayPanel->SetActive(true);
    gamePlayMenu->SetActive(true);
    settingButton->SetActive(false);
    exitUI->SetIsMenu(false);
    App().GetTime().SetTimeScale(1.0f);
}

void MonoMenuController::ValidateButtons() {
    for (const Engine::Handle<MonoProgressButton>& button : progressButtons) {
        button->ValidateMoney();
    }
}
