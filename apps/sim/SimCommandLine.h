#pragma once

#include "game/shared/EZombieType.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the runner was asked to do on its command line.
struct SimCommandLine {
    std::vector<std::filesystem::path> assets;          // empty: the default campaign
    std::optional<std::filesystem::path> saveDirectory; // none: the save is kept in memory only
    std::string startScene = "Splash";
    std::optional<int> autoplayLevels;
    std::vector<EZombieType> autoplayTypes; // empty: every type
    bool checkRules = false;
    bool help = false;

    // Throws std::invalid_argument naming the bad argument.
    static SimCommandLine Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};
