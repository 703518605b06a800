/*
 * Checks how the save folder is chosen from XDG_DATA_HOME and HOME, with the values passed in as
 * arguments so that the machine's own environment plays no part, and then looks at the real
 * default.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

using Engine::DataDirectory;

TEST(DataDirectory, PrefersAnAbsoluteXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    // A null, empty or relative XDG_DATA_HOME falls through to HOME. When HOME is missing or
    // relative too, there is no folder at all, not one below the working directory.
    const Case cases[] = {
        {"/data", "/home/ann", std::filesystem::path("/data/horde")},
        {nullptr, "/home/ann", std::filesystem::path("/home/ann/.local/share/horde")},
        {"", "/home/ann", std::filesystem::path("/home/ann/.local/share/horde")},
        {"relative/data", "/home/ann", std::filesystem::path("/home/ann/.local/share/horde")},
        {"/data", nullptr, std::filesystem::path("/data/horde")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative-home", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDirectory::FromEnvironment(c.xdg, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST(DataDirectory, DefaultEndsInTheGamesFolder) {
    const std::filesystem::path folder = DataDirectory::Default();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder.filename(), "horde");
}
