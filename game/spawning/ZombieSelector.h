#pragma once

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Color.h"
#include "game/economy/StoreController.h"
#include "game/effects/ISoundService.h"
#include "game/shared/EZombieType.h"
#include "game/spawning/ISpawnerSettingService.h"
#include "game/spawning/TypeButton.h"
#include "game/spawning/ZombieSelectorDto.h"

#include <string_view>

// The three zombie-type buttons: a press selects its type for the spawner, plays the selection
// feedback and tints its background grey; the icons follow the store's upgrade levels. Every
// button is always usable, also when its type is selected already.
class ZombieSelector {
public:
    static constexpr Engine::Color NotSelectedColor = Engine::Color::White();
    static constexpr Engine::Color SelectedColor{0.6666667f, 0.6666667f, 0.6666667f, 1.0f};

    // Wires the buttons, listens to the store, shows the icons and costs and selects melee.
    // Throws std::invalid_argument naming the button and the field for a missing widget or
    // stats asset, or icon sprites that do not cover the type's current level.
    ZombieSelector(const ZombieSelectorDto& selectorDto, ISpawnerSettingService& spawnerSettingService,
                   StoreController& storeController, ISoundService& soundService);
    ZombieSelector(const ZombieSelector&) = delete;
    ZombieSelector& operator=(const ZombieSelector&) = delete;
    ~ZombieSelector();

    // Raised on every press of the range button.
    Engine::Event& OnChangeUnitTutorial() { return _onChangeUnitTutorial; }

    void PerformMeleeButton();
    void PerformRangeButton();
    void PerformMutantButton();
    // Shows each type's upgrade icon and cost. Throws std::out_of_range naming the button when
    // a level has no icon sprite.
    void ValidateButtons();
    // Every background back to white.
    void PerformClearButton();

private:
    static void Check(const TypeButton& button, std::string_view name, int level);
    static void ShowIcon(const TypeButton& button, std::string_view name, int level);
    void Select(TypeButton& button, EZombieType zombieType);
    int Level(EZombieType zombieType) const;

    Engine::Event _onChangeUnitTutorial;
    TypeButton _meleeButton;
    TypeButton _rangeButton;
    TypeButton _mutantButton;
    StoreController& _storeController;
    ISoundService& _soundService;
    ISpawnerSettingService& _spawnerSettingService;
    // Watched by the click handlers, so that a button outliving the selector never calls it.
    Engine::Lifetime _lifetime;
};
