/*
 * Hands the recording platform's services to scene-like code, then checks through the platform's
 * own accessors that each call arrived. The services and the accessors must therefore share the
 * same backends, which is what lets other tests use this platform to observe a scene.
 */
#include "engine/platform/RecordingPlatform.h"

#include <gtest/gtest.h>

using Engine::HapticPreset;
using Engine::PlatformServices;
using Engine::RecordingPlatform;

namespace {

// What a scene does with the services it is handed.
void UseEveryService(const PlatformServices& services) {
    // Reads before it writes, so the stored 4 becomes 5 only if the initial entries reached the
    // store.
    services.saveStore.SetInt("Level", services.saveStore.GetInt("Level", 0) + 1);
    services.log.Info("level saved");
    services.analytics.Report("LevelStart", {{"level", 2}});
    services.haptics.Play(HapticPreset::LightImpact);
    services.haptics.Play(HapticPreset::Selection);
    services.urlOpener.Open("https://example.com/privacy");
    services.quit.Request();
}

} // namespace

TEST(RecordingPlatform, ServicesReachTheRecordingBackends) {
    RecordingPlatform platform({{"Level", std::int32_t{4}}});
    // Checked beforehand, so the true at the end can only come from the request.
    EXPECT_FALSE(platform.Quit().Requested());
    UseEveryService(platform.Services());

    EXPECT_EQ(platform.Saves().GetInt("Level", 0), 5);
    EXPECT_EQ(platform.SaveBackend().Stored().at("Level"), Engine::SaveValue(std::int32_t{5}));
    ASSERT_EQ(platform.LogLines().Lines().size(), 1u);
    EXPECT_EQ(platform.LogLines().Lines()[0].text, "level saved");
    ASSERT_EQ(platform.Analytics().Events().size(), 1u);
    EXPECT_EQ(platform.Analytics().Events()[0].name, "LevelStart");
    EXPECT_EQ(platform.Haptics().Played(),
              (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::Selection}));
    EXPECT_EQ(platform.Urls().Opened(), std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_TRUE(platform.Quit().Requested());
}

// A javascript: address is turned down with false, and the opener's one warning lands in the log
// the platform exposes.
TEST(RecordingPlatform, RefusedAddressesAreLoggedThroughTheSharedLog) {
    RecordingPlatform platform;
    EXPECT_FALSE(platform.Services().urlOpener.Open("javascript:alert(1)"));
    ASSERT_EQ(platform.LogLines().Lines().size(), 1u);
    EXPECT_EQ(platform.LogLines().Lines()[0].level, Engine::LogLevel::Warning);
}
