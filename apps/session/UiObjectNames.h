#pragma once

#include <array>
#include <string_view>

// The game scene's UI objects a script may click or read, by their scene-object names.
inline constexpr std::array<std::string_view, 27> UiObjectNames{
    // buttons
    "PlayButton", "RestartButton", "SettingsButton", "SettingsBackButton", "SoundToggle", "VibrationToggle",
    "MeleeButton", "RangeButton", "MutantButton", "UpgradeMelee", "UpgradeRange", "UpgradeMutant", "ContinueButton",
    "ExitContinueButton", "ExitButton",
    // panels
    "MainMenu", "GameplayMenu", "ResultPanel", "SettingsPanel", "ExitDialog",
    // labels
    "MenuLevelText", "GameLevelText", "EnergyText", "CoinText", "ResultText", "EarnedText", "ResultLevelText"};
