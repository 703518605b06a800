/*
 * Picks the level to play from the save, puts its battlefield in place and steps to the next one
 * on request. The constructor validates the level list, reads the save and loads the starting
 * battlefield without a glide; PerformSceneTransition stops time, stores the new index and either
 * glides to the next battlefield or reloads the scene. Both ways through LoadScene clear the
 * fighters and reset the energy before the battlefield is activated.
 */
#include "game/level/SceneController.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransformTweens.h"
#include "game/economy/SaveKeys.h"
#include "game/settings/ExitUI.h"

#include <stdexcept>
#include <string>

SceneController::SceneController(const SceneControllerDto& controllerDto,
                                 Core::Scripts::Fight::IFightManagerService& fightManagerService,
                                 IEnergyService& energyService, Engine::Scene& scene)
    : _camera(controllerDto.Camera), _controllerDto(controllerDto), _tutorialManager(controllerDto.TutorialManager),
      _fightManagerService(&fightManagerService), _energyService(&energyService), _scene(&scene) {
    const auto& levels = _controllerDto.LevelObjectsAndOffset;
    if (levels.empty()) {
        throw std::invalid_argument("SceneControllerDto.LevelObjectsAndOffset: the level list is empty");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].Key()) {
            throw std::invalid_argument("SceneControllerDto.LevelObjectsAndOffset[" + std::to_string(i) +
                                        "]: names no battlefield object");
        }
    }
    if (!_camera) {
        throw std::invalid_argument("SceneControllerDto.Camera: no camera is set");
    }
    Engine::SaveStore& saves = scene.App().Saves();
    _currentLevel = LoadSaved(saves, SaveKeys::Level());
    // A saved index outside the list (a shortened list, a damaged save) starts at the first level.
    if (_currentLevel < 0 || _currentLevel >= LevelsLenght()) {
        _currentLevel = 0;
    }
    // Must be read before LoadScene, which tests it to decide whether to show the tutorial.
    _tutorialCompleted = LoadSaved(saves, SaveKeys::Tutorial());
    // Raises the level event inside the constructor, before a caller can subscribe, so listeners
    // have to read the starting level themselves.
    LoadScene(_currentLevel, false);
}

Engine::SceneObject& SceneController::Battlefield(int sceneId) const {
    return *_controllerDto.LevelObjectsAndOffset[static_cast<std::size_t>(sceneId)].Key();
}

void SceneController::LoadScene(int sceneId, bool animationRequired) {
    _scene->App().Services().analytics.Report("LevelStarted", {{"level", sceneId + 1}});
    if (sceneId == 0 && !_tutorialCompleted) {
        _tutorialManager->Object().SetActive(true);
    }
    _fightManagerService->ClearFighters();
    _energyService->Reset();
    const auto& entry = _controllerDto.LevelObjectsAndOffset[static_cast<std::size_t>(sceneId)];
    Battlefield(sceneId).SetActive(true);
    Engine::Transform& cameraTransform = _camera->GetTransform();
    if (animationRequired) {
        // The callback captures the scene and a handle instead of this, so it does not use the
        // controller when the glide ends. Index sceneId - 1 is valid because the animated path
        // runs only after an increment, with sceneId at least 1.
        Engine::Scene* scene = _scene;
        Engine::Handle<Engine::SceneObject> previous(Battlefield(sceneId - 1));
        // PerformSceneTransition has set the time scale to 0, so the glide has to run unscaled or
        // it would not advance.
        Engine::Tweens::MoveAxis(scene->Tweens(), cameraTransform, Engine::Tweens::Axis::Z, entry.Value(), GlideSeconds)
            .SetUnscaled()
            .OnComplete([scene, previous] {
                if (previous) {
                    previous->SetActive(false);
                }
                // Back during the glide opened the exit dialog: the game waits for its Continue.
                const auto* exit = scene->FindComponent<Extension::ExitUI>(true);
                if (exit == nullptr || !exit->IsShown()) {
                    scene->App().GetTime().SetTimeScale(1.0f);
                }
            });
    } else {
        // Starting at index 2 destroys battlefields 0 and 1; later steps touch only index 2 and
        // above until the scene is reloaded.
        for (int below = 0; below < sceneId; ++below) {
            _scene->Destroy(Battlefield(below));
        }
        const Engine::Vector3 position = cameraTransform.Position();
        cameraTransform.SetPosition({position.x, position.y, entry.Value()});
    }
    // On the animated path this is raised as the glide starts, not when it ends.
    _onLevelChanged.Raise();
}

void SceneController::PerformSceneTransition() {
    ++_currentLevel;
    Engine::Application& app = _scene->App();
    app.Services().analytics.Report("LevelCompleted");
    app.GetTime().SetTimeScale(0.0f);
    // With 3 levels, finishing index 2 gives 3 > 2, so index 0 is saved and the scene reloads.
    if (_currentLevel > LevelsLenght() - 1) {
        _currentLevel = 0;
        Save(app.Saves(), SaveKeys::Level(), 0);
        app.Scenes().Load(GameScenePath);
        return;
    }
    Save(app.Saves(), SaveKeys::Level(), _currentLevel);
    LoadScene(_currentLevel, true);
}
