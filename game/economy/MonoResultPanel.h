#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/economy/LevelInfo.h"
#include "game/economy/StoreController.h"
#include "game/effects/ISoundService.h"
#include "game/level/ISceneService.h"
#include "game/spawning/MonoDrawerController.h"

#include <string_view>

// The end-of-level screen. The first result of a level stands: it pays the coins earned into the
// balance (won or lost), stops the draw input, slides the panel's parts in and, on a win, marks
// the finished level on the row of points. Its object is inactive when the scene starts, and a
// result that arrives while it shows is ignored. Continue goes on to the next level after a win
// and reloads the game scene after a loss.
class MonoResultPanel : public Engine::Component {
    ENGINE_COMPONENT(MonoResultPanel)
public:
    static constexpr Engine::Color WinColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Color LossColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr std::string_view WinText = "你赢了";
    static constexpr std::string_view LossText = "你输了";
    static constexpr std::string_view EarnedPrefix = "<sprite name=coinChapter> +";
    static constexpr std::string_view LevelPrefix = "等级 ";
    // Reloaded after a loss; it starts again at the saved level.
    static constexpr std::string_view GameSceneName = "Game";

    // Slide-in timings in seconds of game time.
    static constexpr float SlideStart = -1000.0f;
    static constexpr float ButtonRestY = -400.0f;
    static constexpr float SlideTime = 0.2f;
    static constexpr float PointPause = 1.0f;
    static constexpr float PointColorTime = 1.0f;

    Engine::Handle<Engine::Button> continueButton;
    Engine::Handle<Engine::Image> background;
    LevelInfo _levelInfo;
    Engine::Handle<Engine::Label> earned;
    Engine::Handle<Engine::Label> result;
    Engine::Handle<MonoDrawerController> drawerController;

    MonoResultPanel() = default;
    // A copy keeps the designer fields and the services; a running slide-in stays with its panel.
    MonoResultPanel(const MonoResultPanel& other);

    void VisitFields(Engine::FieldVisitor& fields) override {
        fields.Required("continueButton", continueButton);
        fields.Required("background", background);
        fields.Required("_levelInfo", _levelInfo);
        fields.Required("earned", earned);
        fields.Required("result", result);
        fields.Required("drawerController", drawerController);
    }

    // Keeps the services, then checks the designer data against them. Throws
    // std::invalid_argument naming the object and the field for a missing widget, a label or
    // button without a RectTransform, or fewer progress points than the level sequence has levels.
    void Construct(ISceneService& sceneService, StoreController& storeController, ISoundService& soundService);

    // Shows a win or a loss with the coins earned in the level; ignored while the panel shows.
    // Throws std::logic_error naming the object when Construct was never called.
    void SetResult(bool isWinPanel, int earnedMoney);

    // The continue button's actions.
    void WinAction();
    void LossAction();

    // A slide-in still running is dropped without completing.
    void OnDestroyed() override;

private:
    void CheckDesignerData() const;
    void ColorPassedPoints(int levelToUi);
    void Animate(bool isWinPanel, int levelToUi);
    void ShowLevel(int level);
    void Hide();

    ISceneService* _sceneService = nullptr;       // services of the scene's container, which outlives this
    ISoundService* _soundService = nullptr;
    StoreController* _storeController = nullptr;
    Engine::SequenceHandle _slideIn;
};
