/*
 * Connects three buttons to the spawner's zombie type and to the store's upgrade levels. A click
 * whitens the backgrounds, then passes the type to the spawner settings and tints the chosen
 * button; a store change redraws icons and costs. The constructor checks the setup, subscribes,
 * draws once and then selects melee through the same path as a click. The destructor undoes the
 * subscriptions.
 */
#include "game/spawning/ZombieSelector.h"

#include <stdexcept>
#include <string>

namespace {

constexpr std::string_view MeleeName = "MeleeButton";
constexpr std::string_view RangeName = "RangeButton";
constexpr std::string_view MutantName = "MutantButton";

// Builds the field path used in error messages: "RangeButton" and "Icon" give
// "ZombieSelectorDto.RangeButton.Icon".
std::string Where(std::string_view button, std::string_view field) {
    return "ZombieSelectorDto." + std::string(button) + "." + std::string(field);
}

} // namespace

// The button records are copied, so later changes to `selectorDto` have no effect here. The store
// and both services are kept by reference and must outlive the selector.
ZombieSelector::ZombieSelector(const ZombieSelectorDto& selectorDto, ISpawnerSettingService& spawnerSettingService,
                               StoreController& storeController, ISoundService& soundService)
    : _meleeButton(selectorDto.MeleeButton), _rangeButton(selectorDto.RangeButton),
      _mutantButton(selectorDto.MutantButton), _storeController(storeController), _soundService(soundService),
      _spawnerSettingService(spawnerSettingService) {
    // Checked before anything is subscribed, so a refused record leaves no handler behind.
    Check(_meleeButton, MeleeName, Level(EZombieType::Melee));
    Check(_rangeButton, RangeName, Level(EZombieType::Range));
    Check(_mutantButton, MutantName, Level(EZombieType::Mutant));

    // Gives the event a handler that does nothing, so it has a listener before any outside code
    // subscribes.
    _onChangeUnitTutorial.Add([] {});
    _meleeButton.Button->OnClick().Add(this, &ZombieSelector::PerformMeleeButton, _lifetime.Watch());
    _rangeButton.Button->OnClick().Add(this, &ZombieSelector::PerformRangeButton, _lifetime.Watch());
    _mutantButton.Button->OnClick().Add(this, &ZombieSelector::PerformMutantButton, _lifetime.Watch());
    // This subscription carries no lifetime watch, unlike the clicks, so it relies on the
    // destructor to remove it.
    _storeController.OnChanged().Add(this, &ZombieSelector::ValidateButtons);
    ValidateButtons();
    // Acts as a real press: the selection sound plays and the spawner's type is set during
    // construction.
    PerformMeleeButton();
}

ZombieSelector::~ZombieSelector() {
    _storeController.OnChanged().Remove(this, &ZombieSelector::ValidateButtons);
    // Buttons may be destroyed before the selector, so each is reached through its handle and
    // skipped when gone.
    if (Engine::Button* button = _meleeButton.Button.Get()) {
        button->OnClick().Remove(this, &ZombieSelector::PerformMeleeButton);
    }
    if (Engine::Button* button = _rangeButton.Button.Get()) {
        button->OnClick().Remove(this, &ZombieSelector::PerformRangeButton);
    }
    if (Engine::Button* button = _mutantButton.Button.Get()) {
        button->OnClick().Remove(this, &ZombieSelector::PerformMutantButton);
    }
}

void ZombieSelector::PerformMeleeButton() {
    // Clearing comes first; otherwise the previously chosen button would stay grey beside the new
    // one.
    PerformClearButton();
    Select(_meleeButton, EZombieType::Melee);
}

void ZombieSelector::PerformRangeButton() {
    PerformClearButton();
    // Listeners run before Select, so at that moment no background is tinted and the spawner
    // settings have not yet been given the range type.
    _onChangeUnitTutorial.Raise();
    Select(_rangeButton, EZombieType::Range);
}

void ZombieSelector::PerformMutantButton() {
    PerformClearButton();
    Select(_mutantButton, EZombieType::Mutant);
}

// Runs at construction and again on each store change. Only the icon depends on the upgrade level;
// the cost is read from the stats asset as it is.
void ZombieSelector::ValidateButtons() {
    ShowIcon(_meleeButton, MeleeName, Level(EZombieType::Melee));
    ShowIcon(_rangeButton, RangeName, Level(EZombieType::Range));
    ShowIcon(_mutantButton, MutantName, Level(EZombieType::Mutant));
    for (TypeButton* button : {&_meleeButton, &_rangeButton, &_mutantButton}) {
        button->CostText->text = std::to_string(button->EntityStats->Cost);
    }
}

void ZombieSelector::PerformClearButton() {
    for (TypeButton* button : {&_meleeButton, &_rangeButton, &_mutantButton}) {
        button->Image->color = NotSelectedColor;
    }
}

void ZombieSelector::Check(const TypeButton& button, std::string_view name, int level) {
    // Throws at the first missing item, so the order of the calls below decides which problem is
    // reported.
    const auto require = [name](bool present, std::string_view field, std::string_view what) {
        if (!present) {
            throw std::invalid_argument(Where(name, field) + ": no " + std::string(what) + " is set");
        }
    };
    require(button.Image.Alive(), "Image", "background image");
    require(button.Icon.Alive(), "Icon", "icon image");
    require(button.Button.Alive(), "Button", "button");
    require(button.CostText.Alive(), "CostText", "cost label");
    require(button.EntityStats != nullptr, "EntityStats", "stats asset");
    // Level 3 needs at least three sprites; extra ones are accepted. The test below 1 matters for
    // level 0, which the size comparison alone would accept.
    if (level < 1 || static_cast<std::size_t>(level) > button.IconSprites.size()) {
        throw std::invalid_argument(Where(name, "IconSprites") +
                                    ": needs one sprite per level up to the current level " + std::to_string(level) +
                                    ", has " + std::to_string(button.IconSprites.size()));
    }
}

void ZombieSelector::ShowIcon(const TypeButton& button, std::string_view name, int level) {
    // Tested again although the constructor did so, because the store's level can change
    // afterwards and go past the sprites supplied.
    if (level < 1 || static_cast<std::size_t>(level) > button.IconSprites.size()) {
        throw std::out_of_range(Where(name, "IconSprites") + ": no sprite for level " + std::to_string(level) +
                                ", has " + std::to_string(button.IconSprites.size()));
    }
    button.Icon->sprite = button.IconSprites[static_cast<std::size_t>(level - 1)];
}

// Leaves the other backgrounds alone, so callers must run PerformClearButton first.
void ZombieSelector::Select(TypeButton& button, EZombieType zombieType) {
    _soundService.PlaySelectionEffect();
    _spawnerSettingService.ChangeZombieType(zombieType);
    button.Image->color = SelectedColor;
}

int ZombieSelector::Level(EZombieType zombieType) const { return _storeController.ZombieUpgrades().at(zombieType); }
