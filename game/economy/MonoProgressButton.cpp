/*
 * Runs one zombie type's upgrade button, from the saved state through each purchase to the maximum
 * level. Construct must come before the first frame: it checks the designer's data and loads
 * progress and level, which OnFirstFrame then draws by sending them through the same setters a
 * purchase uses. Buy takes the price and moves the progress on; a full row of points raises the
 * level, and the setters write progress to the saves and the level to the store.
 */
#include "game/economy/MonoProgressButton.h"

#include "game/economy/SaveKeys.h"
#include "game/shared/EnumText.h"

#include <stdexcept>
#include <string>

namespace {

template <class T>
void CheckSet(const Engine::Handle<T>& handle, const char* field) {
    if (!handle) {
        throw std::invalid_argument(std::string("MonoProgressButton.") + field + ": not set");
    }
}

} // namespace

void MonoProgressButton::Construct(StoreController& storeController, ISoundService& soundService,
                                   Engine::SaveStore& saveStore) {
    // Checked before the pointers are stored, so a failed Construct on a new button leaves
    // _storeController null and OnFirstFrame still refuses to run.
    CheckDesignerData();
    _storeController = &storeController;
    _soundService = &soundService;
    _saveStore = &saveStore;
    _currentProgress = LoadSaved(saveStore, SaveKeys::Progress(zombieType));
    // at throws std::out_of_range if the store has no entry for this type.
    _currentLevel = storeController.ZombieUpgrades().at(zombieType);
}

void MonoProgressButton::CheckDesignerData() const {
    // Turns the value into text and back: a number that belongs to no named type doesn't survive
    // the trip.
    if (!ZombieTypeFromName(EnumText(zombieType))) {
        throw std::out_of_range("MonoProgressButton.zombieType: " + EnumText(zombieType) + " is not an EZombieType");
    }
    if (maxLevel < 1) {
        throw std::invalid_argument("MonoProgressButton.maxLevel: must be 1 or more, got " + std::to_string(maxLevel));
    }
    if (iconSprites.size() < static_cast<std::size_t>(maxLevel)) {
        throw std::invalid_argument("MonoProgressButton.iconSprites: needs one sprite per level up to maxLevel (" +
                                    std::to_string(maxLevel) + "), has " + std::to_string(iconSprites.size()));
    }
    if (progress.size() < static_cast<std::size_t>(PointsUsed)) {
        throw std::invalid_argument("MonoProgressButton.progress: needs " + std::to_string(PointsUsed) +
                                    " points, has " + std::to_string(progress.size()));
    }
    for (std::size_t i = 0; i < progress.size(); ++i) {
        CheckSet(progress[i], ("progress[" + std::to_string(i) + "]").c_str());
    }
    CheckSet(icon, "icon");
    CheckSet(currentLevelText, "currentLevelText");
    CheckSet(currentLevelProgress, "currentLevelProgress");
    CheckSet(nextLevelProgress, "nextLevelProgress");
    CheckSet(priceText, "priceText");
    CheckSet(levelProgress, "levelProgress");
    CheckSet(maxText, "maxText");
    CheckSet(button, "button");
}

void MonoProgressButton::OnFirstFrame() {
    if (_storeController == nullptr) {
        throw std::logic_error("MonoProgressButton on '" + Object().Name() + "': Construct was not called");
    }
    button->OnClick().Add(this, &MonoProgressButton::Buy);
    // Progress goes first because a stored value above PointsUsed raises _currentLevel, which the
    // next line then draws.
    SetCurrentProgress(_currentProgress);
    SetCurrentLevel(_currentLevel);
    ValidateMoney();
    ShowIcon();
}

// Checks the balance again at the click, since it may have changed since the last refresh. The
// price depends on the current progress, so the money has to be taken before the progress moves
// on.
void MonoProgressButton::Buy() {
    if (!ValidateMoney()) {
        return;
    }
    _soundService->PlaySelectionEffect();
    _storeController->AddMoney(-_storeController->GetPrice(zombieType, _currentProgress));
    SetCurrentProgress(_currentProgress + 1);
    // The balance is shared, so a purchase here can put other buttons out of reach; the menu
    // refreshes them together.
    if (MonoUpgradeMenu* menu = _menuController.Get()) {
        menu->ValidateButtons();
    } else {
        ValidateMoney();
    }
}

bool MonoProgressButton::ValidateMoney() {
    const std::int32_t price = _storeController->GetPrice(zombieType, _currentProgress);
    priceText->text = std::string(PricePrefix) + std::to_string(price);
    const bool result = _storeController->Money() >= price && _currentLevel != maxLevel;
    button->interactable = result;
    return result;
}

void MonoProgressButton::SetCurrentProgress(int value) {
    // With three points bought, the fourth purchase passes 4: the level goes up by one and
    // progress starts again at 0.
    if (value > PointsUsed) {
        SetCurrentLevel(_currentLevel + 1);
        value = 0;
    }
    _currentProgress = value;
    Save(*_saveStore, SaveKeys::Progress(zombieType), value);
    ValidateProgress(value);
}

void MonoProgressButton::ValidateProgress(int value) {
    // Clears the whole row first, so points from the previous level don't stay green. A value of 2
    // then colours the first two.
    for (const Engine::Handle<Engine::Image>& point : progress) {
        point->color = OpenPointColor;
    }
    for (int i = 0; i < value && i < static_cast<int>(progress.size()); ++i) {
        progress[static_cast<std::size_t>(i)]->color = BoughtPointColor;
    }
}

void MonoProgressButton::SetCurrentLevel(int value) {
    _currentLevel = value;
    if (value < maxLevel) {
        _storeController->AddUpgrade(zombieType, value);
        currentLevelText->text = std::string(LevelPrefix) + std::to_string(value);
        currentLevelProgress->text = std::to_string(value);
        nextLevelProgress->text = std::to_string(value + 1);
        ShowIcon();
        return;
    }
    // Caps the level before SetMaxLevel hands it to the store: with maxLevel 5, a value of 7 is
    // stored as 5. ValidateMoney relies on this too, as it tests for equality with maxLevel.
    _currentLevel = maxLevel;
    SetMaxLevel();
}

void MonoProgressButton::SetMaxLevel() {
    levelProgress->SetActive(false);
    maxText->SetActive(true);
    button->interactable = false;
    _storeController->AddUpgrade(zombieType, _currentLevel);
    ShowIcon();
}

void MonoProgressButton::ShowIcon() {
    // A stored level below 1 (never written by the game) shows the first icon rather than none.
    const int index = _currentLevel >= 1 ? _currentLevel - 1 : 0;
    // Stays in range once SetCurrentLevel has capped the level: CheckDesignerData requires at
    // least maxLevel sprites, and level 5 uses index 4.
    icon->sprite = iconSprites[static_cast<std::size_t>(index)];
}
