#pragma once

#include <string>

// The level label of the menus, filled with the one-based level number.
inline std::string LevelLabel(int levelToUi) { return "关卡 " + std::to_string(levelToUi); }
