#pragma once

#include "apps/shell/Letterbox.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the window program was asked to do on its command line.
struct DesktopCommandLine {
    std::vector<std::filesystem::path> assets;          // empty: the default campaign
    std::optional<std::filesystem::path> saveDirectory; // none: the player's data folder (a script: a fresh one)
    std::optional<std::filesystem::path> script;        // "-" reads standard input
    std::optional<PixelSize> size;                      // none: fitted to the monitor (a script: 720 x 1280)
    bool help = false;

    // Throws std::invalid_argument naming the bad argument.
    static DesktopCommandLine Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};
