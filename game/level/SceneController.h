#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "game/combat/IFightManagerService.h"
#include "game/level/ISceneService.h"
#include "game/level/SceneControllerDto.h"
#include "game/spawning/IEnergyService.h"

namespace Engine {
class Camera;
class Scene;
} // namespace Engine

// The level sequence: which level is played, its battlefield shown, the camera at its depth,
// and the step to the next level (a camera glide) or, after the last, a reload of the scene.
class SceneController final : public ISceneService {
public:
    static constexpr const char* GameScenePath = "Core/Scenes/Game";
    static constexpr float GlideSeconds = 1.0f;

    // Throws std::invalid_argument when the level list is empty or names no battlefield.
    SceneController(const SceneControllerDto& controllerDto, Core::Scripts::Fight::IFightManagerService& fightManagerService,
                    IEnergyService& energyService, Engine::Scene& scene);
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    Engine::Event& OnLevelChanged() override { return _onLevelChanged; }
    int LevelToUi() const override { return _currentLevel + 1; }
    int LevelsLenght() const override { return static_cast<int>(_controllerDto.LevelObjectsAndOffset.size()); }
    void PerformSceneTransition() override;

    int CurrentLevel() const { return _currentLevel; }

private:
    void LoadScene(int sceneId, bool animationRequired);
    Engine::SceneObject& Battlefield(int sceneId) const;

    int _currentLevel = 0;
    Engine::Event _onLevelChanged;
    bool _tutorialCompleted = false;
    Engine::Handle<Engine::Camera> _camera;
    const SceneControllerDto _controllerDto;
    Engine::Handle<MonoTutorialManager> _tutorialManager;
    Core::Scripts::Fight::IFightManagerService* _fightManagerService;
    IEnergyService* _energyService;
    Engine::Scene* _scene;
};
