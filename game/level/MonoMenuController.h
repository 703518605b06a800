#pragma once

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ClickReceiver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/economy/MonoProgressButton.h"
#include "game/economy/MonoUpgradeMenu.h"
#include "game/level/ISceneService.h"
#include "game/settings/ExitUI.h"

#include <vector>

// The main menu the game scene opens with: level number, the points of the levels already won
// and the upgrade buttons. The battlefield stands still behind it until Play.
class MonoMenuController final : public MonoUpgradeMenu, public Engine::ClickReceiver {
    ENGINE_COMPONENT(MonoMenuController)
public:
    static constexpr Engine::Color PassedPointColor{0.0f, 1.0f, 0.0f, 1.0f};

    // Point i stands for level i + 1.
    std::vector<Engine::Handle<Engine::Image>> progress;
    Engine::Handle<Extension::ExitUI> exitUI;
    Engine::Handle<Engine::SceneObject> gamePlayPanel;
    Engine::Handle<Engine::SceneObject> gamePlayMenu;
    Engine::Handle<Engine::SceneObject> settingButton;
    Engine::Handle<Engine::Label> levelText;
    std::vector<Engine::Handle<MonoProgressButton>> progressButtons;

    void VisitFields(Engine::FieldVisitor& fields) override {
        fields.Required("progress", progress);
        fields.Required("exitUI", exitUI);
        fields.Required("gamePlayPanel", gamePlayPanel);
        fields.Required("gamePlayMenu", gamePlayMenu);
        fields.Required("settingButton", settingButton);
        fields.Required("levelText", levelText);
        fields.Required("progressButtons", progressButtons);
    }

    // Keeps the service. Throws std::invalid_argument naming the object and the field when a
    // widget is missing or `progress` has fewer than LevelsLenght() - 1 points.
    void Construct(ISceneService& sceneService);

    // The Play button's click.
    void Play();
    // Every upgrade button re-checks its price against the money left.
    void ValidateButtons() override;

    void OnEnabled() override;
    void OnFirstFrame() override;
    void BindClickActions(Engine::ClickActionTable& table) override {
        table.Bind("Play", *this, &MonoMenuController::Play);
    }

private:
    void Validate(const ISceneService& sceneService) const;

    ISceneService* _sceneService = nullptr;
};
