/*
 * Fills the end-of-level panel, pays the coins and runs the slide-in. Construct has to come first:
 * it stores the services SetResult uses and confirms that the widgets dereferenced later exist.
 * SetResult then writes the texts, attaches one continue action and has Animate build the tween
 * sequence kept in _slideIn. Either continue action ends by leaving the object inactive through
 * Hide, and that inactive state is what lets SetResult accept another result.
 */
#include "game/economy/MonoResultPanel.h"

#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// Members are listed by hand so that _slideIn stays empty in the copy. A new field has to be added
// here too, or copies silently get its default value.
MonoResultPanel::MonoResultPanel(const MonoResultPanel& other)
    : Component(other), continueButton(other.continueButton), background(other.background),
      _levelInfo(other._levelInfo), earned(other.earned), result(other.result),
      drawerController(other.drawerController), _sceneService(other._sceneService),
      _soundService(other._soundService), _storeController(other._storeController) {}

void MonoResultPanel::Construct(ISceneService& sceneService, StoreController& storeController,
                                ISoundService& soundService) {
    _sceneService = &sceneService;
    _storeController = &storeController;
    _soundService = &soundService;
    // Runs last because the check asks _sceneService for the number of levels.
    CheckDesignerData();
}

namespace {

std::string Where(const Engine::Component& component, const std::string& field) {
    return "MonoResultPanel on '" + component.Object().Name() + "': " + field;
}

template <class T>
void CheckSet(const Engine::Component& panel, const Engine::Handle<T>& handle, const std::string& field) {
    if (!handle) {
        throw std::invalid_argument(Where(panel, field) + " is not set");
    }
}

// The slide-in moves these by their anchored position.
void CheckMovable(const Engine::Component& panel, const Engine::Component& widget, const std::string& field) {
    if (widget.GetComponent<Engine::RectTransform>() == nullptr) {
        throw std::invalid_argument(Where(panel, field) + " has no RectTransform to slide in");
    }
}

} // namespace

// The CheckSet calls come before the CheckMovable calls because the latter dereference the
// handles. The first failing check throws, so one message names one field.
void MonoResultPanel::CheckDesignerData() const {
    CheckSet(*this, continueButton, "continueButton");
    CheckSet(*this, background, "background");
    CheckSet(*this, _levelInfo.LevelText, "_levelInfo.LevelText");
    CheckSet(*this, earned, "earned");
    CheckSet(*this, result, "result");
    CheckSet(*this, drawerController, "drawerController");
    CheckMovable(*this, *continueButton, "continueButton");
    CheckMovable(*this, *earned, "earned");
    CheckMovable(*this, *result, "result");
    const int levels = _sceneService->LevelsLenght();
    // A negative level count is raised to 0 before the cast; cast directly, -1 would become a huge
    // unsigned number and no list of points could be long enough. More points than levels are
    // accepted.
    if (_levelInfo.ProgressPoints.size() < static_cast<std::size_t>(std::max(levels, 0))) {
        throw std::invalid_argument(Where(*this, "_levelInfo.ProgressPoints") + " needs one point per level (" +
                                    std::to_string(levels) + "), has " +
                                    std::to_string(_levelInfo.ProgressPoints.size()));
    }
    // Points beyond the level count are checked as well, since the colouring code limits itself by
    // the size of the list and dereferences without a test.
    for (std::size_t i = 0; i < _levelInfo.ProgressPoints.size(); ++i) {
        CheckSet(*this, _levelInfo.ProgressPoints[i], "_levelInfo.ProgressPoints[" + std::to_string(i) + "]");
    }
}

void MonoResultPanel::SetResult(bool isWinPanel, int earnedMoney) {
    // The active flag is the only record that a result is showing. Returning before AddMoney keeps
    // a second call from paying the coins again.
    if (Object().ActiveSelf()) {
        return;
    }
    if (_sceneService == nullptr) {
        throw std::logic_error("MonoResultPanel on '" + Object().Name() + "': Construct was not called");
    }
    earned->text = std::string(EarnedPrefix) + std::to_string(earnedMoney);
    const int levelToUi = _sceneService->LevelToUi();
    ShowLevel(levelToUi);
    // The same panel can show several results, so the listener of the previous one is removed.
    // Otherwise a loss after a win would run both actions on one click.
    continueButton->OnClick().Clear();
    ColorPassedPoints(levelToUi);
    _storeController->AddMoney(earnedMoney);
    drawerController->SetEnabled(false);
    Object().SetActive(true);
    Animate(isWinPanel, levelToUi);
    if (isWinPanel) {
        background->color = WinColor;
        result->text = std::string(WinText);
        continueButton->OnClick().Add(this, &MonoResultPanel::WinAction);
    } else {
        background->color = LossColor;
        result->text = std::string(LossText);
        continueButton->OnClick().Add(this, &MonoResultPanel::LossAction);
    }
}

void MonoResultPanel::ColorPassedPoints(int levelToUi) {
    // Covers the levels before the current one. With levelToUi 3 and five points, min(2, 5) gives
    // 2, so points 0 and 1 are coloured and point 2 is left to Animate. With levelToUi 1 or less
    // the loop does not run.
    const int passed = std::min(levelToUi - 1, static_cast<int>(_levelInfo.ProgressPoints.size()));
    for (int i = 0; i < passed; ++i) {
        _levelInfo.ProgressPoints[static_cast<std::size_t>(i)]->color = WinColor;
    }
}

void MonoResultPanel::Animate(bool isWinPanel, int levelToUi) {
    // A slide-in of an earlier level that is still running must not finish over this one.
    _slideIn.Kill();
    Engine::TweenManager& tweens = GetScene().Tweens();
    Engine::RectTransform& resultRect = *result->GetComponent<Engine::RectTransform>();
    Engine::RectTransform& earnedRect = *earned->GetComponent<Engine::RectTransform>();
    Engine::RectTransform& buttonRect = *continueButton->GetComponent<Engine::RectTransform>();
    // The parts are moved to their start positions before the sequence exists, so a panel shown a
    // second time does not begin from where the last slide-in left them.
    resultRect.anchoredPosition.x = SlideStart;
    earnedRect.anchoredPosition.x = SlideStart;
    buttonRect.anchoredPosition.y = SlideStart;

    _slideIn = tweens.CreateSequence();
    _slideIn.SetTarget(Watch());
    // The steps are appended and so run one after another: result, earned, then button, at 0.2
    // seconds each. The button is in place after 0.6 seconds, and a loss ends there.
    _slideIn.Append(Engine::Tweens::AnchorMoveX(tweens, resultRect, 0.0f, SlideTime));
    _slideIn.Append(Engine::Tweens::AnchorMoveX(tweens, earnedRect, 0.0f, SlideTime));
    _slideIn.Append(Engine::Tweens::AnchorMoveY(tweens, buttonRect, ButtonRestY, SlideTime));
    if (!isWinPanel) {
        return;
    }
    _slideIn.AppendInterval(PointPause);
    // The point of the current level is zero-based, so level 3 uses index 2. A levelToUi of 0
    // wraps to the largest size_t, which the bounds test below rejects.
    const std::size_t current = static_cast<std::size_t>(levelToUi - 1);
    if (current < _levelInfo.ProgressPoints.size()) {
        _slideIn.Append(
            Engine::Tweens::ColorTo(tweens, *_levelInfo.ProgressPoints[current], WinColor, PointColorTime));
    }
    // The label moves on to the next level but stops at the last: with 5 levels, level 4 gives 5
    // and level 5 stays at 5. The change waits for the whole sequence, 2.6 seconds when a point is
    // coloured.
    const int next = std::min(_sceneService->LevelsLenght(), levelToUi + 1);
    _slideIn.OnComplete([this, next] { ShowLevel(next); });
}

void MonoResultPanel::ShowLevel(int level) {
    _levelInfo.LevelText->text = std::string(LevelPrefix) + std::to_string(level);
}

void MonoResultPanel::WinAction() {
    _soundService->PlaySelectionEffect();
    _sceneService->PerformSceneTransition();
    Hide();
}

void MonoResultPanel::LossAction() {
    _soundService->PlaySelectionEffect();
    Hide();
    App().Scenes().Load(GameSceneName);
}

void MonoResultPanel::Hide() { Object().SetActive(false); }

// The completion callback holds a raw pointer to this panel, so the sequence must not outlive it.
void MonoResultPanel::OnDestroyed() { _slideIn.Kill(); }
