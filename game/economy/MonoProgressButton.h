#pragma once

#include "engine/math/Color.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/economy/MonoUpgradeMenu.h"
#include "game/economy/StoreController.h"
#include "game/effects/ISoundService.h"
#include "game/shared/EZombieType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One zombie type's upgrade button of the main menu: its level and icon, three points for the
// steps bought within the level, and the price of the next step. Every fourth purchase raises
// the level; at maxLevel the button shows its maximum look and stays disabled.
class MonoProgressButton : public Engine::Component {
    ENGINE_COMPONENT(MonoProgressButton)
public:
    static constexpr int StepsPerLevel = 4;
    static constexpr int PointsUsed = StepsPerLevel - 1;
    static constexpr Engine::Color OpenPointColor{0.28627452f, 0.28627452f, 0.28627452f, 1.0f};
    static constexpr Engine::Color BoughtPointColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr std::string_view LevelPrefix = "等级 ";
    static constexpr std::string_view PricePrefix = "<sprite name=coinChapter> ";

    int maxLevel = 1;
    Engine::Handle<Engine::Image> icon;
    std::vector<std::string> iconSprites;
    std::vector<Engine::Handle<Engine::Image>> progress;
    EZombieType zombieType = EZombieType::Melee;
    Engine::Handle<Engine::Label> currentLevelText;
    Engine::Handle<Engine::Label> currentLevelProgress;
    Engine::Handle<Engine::Label> nextLevelProgress;
    Engine::Handle<Engine::Label> priceText;
    Engine::Handle<Engine::SceneObject> levelProgress;
    Engine::Handle<Engine::SceneObject> maxText;
    Engine::Handle<Engine::Button> button;

    void VisitFields(Engine::FieldVisitor& fields) override {
        fields.Required("maxLevel", maxLevel);
        fields.Required("icon", icon);
        fields.Required("iconSprites", iconSprites);
        fields.Required("progress", progress);
        fields.Required("zombieType", zombieType);
        fields.Required("currentLevelText", currentLevelText);
        fields.Required("currentLevelProgress", currentLevelProgress);
        fields.Required("nextLevelProgress", nextLevelProgress);
        fields.Required("priceText", priceText);
        fields.Required("levelProgress", levelProgress);
        fields.Required("maxText", maxText);
        fields.Required("button", button);
    }

    // Checks the designer data, then loads this type's progress and level. Throws
    // std::invalid_argument naming the field for a maxLevel below 1, fewer icon sprites than
    // maxLevel, fewer than three progress points or a missing widget; std::out_of_range naming
    // "zombieType" for a value outside the named types.
    void Construct(StoreController& storeController, ISoundService& soundService, Engine::SaveStore& saveStore);

    // The buy button's click: buys the next step when the balance covers it.
    void Buy();
    // Refreshes the price label and the button; true when the next step can be bought now.
    bool ValidateMoney();

    MonoUpgradeMenu* MenuController() const { return _menuController.Get(); }
    void SetMenuController(MonoUpgradeMenu* menu) { _menuController = menu; }

    int Level() const { return _currentLevel; }
    int Progress() const { return _currentProgress; }

    void OnFirstFrame() override;

private:
    void CheckDesignerData() const;
    void SetCurrentProgress(int value);
    void SetCurrentLevel(int value);
    void ValidateProgress(int value);
    void SetMaxLevel();
    void ShowIcon();

    int _currentLevel = 1;
    int _currentProgress = 0;
    StoreController* _storeController = nullptr;
    ISoundService* _soundService = nullptr;
    Engine::SaveStore* _saveStore = nullptr;
    Engine::Handle<MonoUpgradeMenu> _menuController;
};
