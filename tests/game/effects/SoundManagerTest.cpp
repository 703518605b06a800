/*
 * Checks how SoundManager turns effect requests into sounds and vibrations, with recording devices
 * at the outputs and a hand-driven clock at the input. A test first adjusts the configuration or
 * the switches, then calls Manager(), which builds the manager on first use, then makes requests
 * and reads back what the devices recorded. Spawn and attack requests are throttled by a window of
 * one fifth of the configured clip's length, measured in game time, while selections are not
 * throttled. Configuration faults in the source, the spawn clip or the attack clip show at
 * construction, a lacking selection clip only when a selection is requested.
 */
#include "game/effects/SoundManager.h"

#include "engine/scene/SceneFixture.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "game/effects/HapticPresets.h"
#include "game/settings/SettingController.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::HapticPreset;
using Clip = std::shared_ptr<const Engine::AudioClip>;

// Clip lengths whose fifths are exact in binary, so that windows fall on exact times.
constexpr float SpawnLength = 0.625f;   // window 0.125 s
// A fifth of this is exactly one step of Steps(), so Steps(1) lands on the end of the attack
// window, while a spawn window needs Steps(2).
constexpr float AttackLength = 0.3125f; // window 0.0625 s

class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override {
        device = &fixture.app.Service<Engine::AudioOutput>().UseDevice<Engine::RecordingAudioDevice>();
        Engine::Scene& scene = fixture.Load(
            [](Engine::Scene& s) { s.CreateObject("Effects").AddComponent<Engine::AudioSource>().volume = 0.8f; });
        source = scene.FindComponent<Engine::AudioSource>();
        configuration.AudioSource = source;
        // Tests below edit this list by position: Spawn is first, Attack second and Selection
        // last. Reordering it would make them remove the wrong kind.
        configuration.ClipsPairs = {
            {EAudioType::Spawn, spawnClip}, {EAudioType::Attack, attackClip}, {EAudioType::Selection, selectionClip}};
    }

    // Builds the manager at the first call and returns the same one afterwards. Changes to the
    // configuration therefore belong before a test's first call, and constructor errors surface
    // here rather than in SetUp.
    SoundManager& Manager() {
        if (!manager) {
            manager = std::make_unique<SoundManager>(configuration, settings, fixture.platform.Haptics(), clock);
        }
        return *manager;
    }
    // Moves game time on by whole steps of 1/16 s.
    void Steps(int count) {
        // 1/16 is a power of two, so repeated addition stays exact and a request can be placed
        // precisely on the end of a window.
        for (int i = 0; i < count; ++i) {
            clock.BeginFrame(0.0625f);
        }
    }
    // Copies the clip names in play order; comparing whole lists catches extra and misordered
    // plays as well as lacking ones.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& play : device->Plays()) {
            names.push_back(play.clip->Name());
        }
        return names;
    }
    const std::vector<HapticPreset>& Haptics() { return fixture.platform.Haptics().Played(); }

    SceneFixture fixture;
    Engine::RecordingAudioDevice* device = nullptr;
    Engine::AudioSource* source = nullptr;
    Clip spawnClip = std::make_shared<const Engine::AudioClip>("spawn", SpawnLength);
    Clip attackClip = std::make_shared<const Engine::AudioClip>("attack", AttackLength);
    Clip selectionClip = std::make_shared<const Engine::AudioClip>("select", 0.2f);
    SoundManagerConfiguration configuration;
    Extension::SettingController settings;
    Engine::Time clock; // the scene's game time, driven by hand
    // Declared last, so it is destroyed first, while the settings, clock and fixture handed to its
    // constructor still exist.
    std::unique_ptr<SoundManager> manager;
};

enum class Request { Spawn, Attack, Selection };

struct SwitchCase {
    Request request;
    bool sound;
    bool vibration;
    std::vector<std::string> played;
    // The vibrations expected in order; an empty list means the request must not vibrate at all.
    std::vector<HapticPreset> haptics;
};

class SoundManagerSwitches : public SoundManagerTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundManagerSwitches, PlaysTheKindsSoundAndVibrationAsFarAsSwitchedOn) {
    const SwitchCase& row = GetParam();
    settings.ChangeSoundState(row.sound);
    settings.ChangeVibrationState(row.vibration);
    switch (row.request) {
    case Request::Spawn: Manager().PlaySpawnEffect(); break;
    // A null clip makes the manager fall back to the configured attack clip, which is why the rows
    // expect "attack".
    case Request::Attack: Manager().PlayAttackEffect(nullptr); break;
    case Request::Selection: Manager().PlaySelectionEffect(); break;
    }
    EXPECT_EQ(Played(), row.played);
    EXPECT_EQ(Haptics(), row.haptics);
    // Runs zero times in the rows with sound off; there the comparison of names above has already
    // required an empty list.
    for (const auto& play : device->Plays()) {
        EXPECT_FLOAT_EQ(play.volume, 0.8f) << "volume scale 1: the source's own volume";
    }
}

INSTANTIATE_TEST_SUITE_P(
    SoundManager, SoundManagerSwitches,
    testing::Values(SwitchCase{Request::Spawn, true, true, {"spawn"}, {HapticPreset::LightImpact}},
                    SwitchCase{Request::Spawn, false, true, {}, {HapticPreset::LightImpact}},
                    SwitchCase{Request::Spawn, true, false, {"spawn"}, {}},
                    SwitchCase{Request::Spawn, false, false, {}, {}},
                    SwitchCase{Request::Attack, true, true, {"attack"}, {HapticPreset::LightImpact}},
                    SwitchCase{Request::Attack, false, true, {}, {HapticPreset::LightImpact}},
                    SwitchCase{Request::Attack, true, false, {"attack"}, {}},
                    SwitchCase{Request::Selection, true, true, {"select"}, {HapticPreset::Selection}},
                    SwitchCase{Request::Selection, false, true, {}, {HapticPreset::Selection}},
                    SwitchCase{Request::Selection, true, false, {"select"}, {}},
                    SwitchCase{Request::Selection, false, false, {}, {}}));

TEST_F(SoundManagerTest, FirstRequestOfEachKindPlaysAtGameTimeZero) {
    Manager().PlaySpawnEffect();
    Manager().PlayAttackEffect(nullptr);
    EXPECT_EQ(Played(), (std::vector<std::string>{"spawn", "attack"}));
}

// The seven requests fall at 0, 1/16, up to 6/16 s, and those at 0, 2/16, 4/16 and 6/16 play. A
// request exactly at the end of the window is accepted. A dropped request must not restart the
// window, or only the first would ever play at this rate.
TEST_F(SoundManagerTest, SpawnPlaysOncePerWindowFromTheLastAcceptedRequest) {
    // Requests every 1/16 s with a window of 1/8 s: every second one plays, the first at or
    // after the end of each window.
    std::vector<bool> playedAt;
    for (int step = 0; step < 7; ++step) {
        const std::size_t before = device->Plays().size();
        Manager().PlaySpawnEffect();
        playedAt.push_back(device->Plays().size() > before);
        Steps(1);
    }
    EXPECT_EQ(playedAt, (std::vector<bool>{true, false, true, false, true, false, true}));
}

TEST_F(SoundManagerTest, SpawnsEveryFrameAtSixtyFramesPerSecondPlayAboutEveryTenthOfASecond) {
    // Replaced before the first Manager() call. The 0.5 s clip gives a window of 0.1 s; Attack
    // stays because construction demands it, and Selection can go because nothing here selects.
    configuration.ClipsPairs = {{EAudioType::Spawn, std::make_shared<const Engine::AudioClip>("spawn", 0.5f)},
                                {EAudioType::Attack, attackClip}};
    std::vector<float> playTimes;
    for (int frame = 0; frame < 120; ++frame) {
        const std::size_t before = device->Plays().size();
        Manager().PlaySpawnEffect();
        if (device->Plays().size() > before) {
            playTimes.push_back(clock.SinceSceneStart());
        }
        clock.BeginFrame(1.0f / 60.0f);
    }
    // Six frames make about 0.1 s, so float rounding decides whether the sixth or the seventh
    // frame plays. Over 120 frames, gaps of six give 20 plays and gaps of seven give 18, which the
    // bounds enclose.
    ASSERT_GE(playTimes.size(), 17u);
    ASSERT_LE(playTimes.size(), 20u);
    for (std::size_t i = 1; i < playTimes.size(); ++i) {
        const float gap = playTimes[i] - playTimes[i - 1];
        EXPECT_GE(gap, 0.1f - 1e-5f) << "play " << i;
        EXPECT_LT(gap, 0.1f + 1.0f / 60.0f) << "play " << i << ": the first request after the window must play";
    }
}

TEST_F(SoundManagerTest, SilentSpawnStillVibratesAndMovesTheWindow) {
    // The manager is built while sound is off, so the later play also shows that the switch is not
    // frozen at construction.
    settings.ChangeSoundState(false);
    Manager().PlaySpawnEffect();
    EXPECT_EQ(Haptics().size(), 1u);
    settings.ChangeSoundState(true);
    Steps(1);
    Manager().PlaySpawnEffect(); // inside the window the silent spawn opened
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(Haptics().size(), 1u);
    // Now at 2/16 s, exactly one window after the silent spawn; the request dropped at 1/16 s did
    // not extend it.
    Steps(1);
    Manager().PlaySpawnEffect();
    EXPECT_EQ(Played(), std::vector<std::string>{"spawn"});
}

TEST_F(SoundManagerTest, RequestWithEverythingOffStillCountsAsAccepted) {
    settings.ChangeSoundState(false);
    settings.ChangeVibrationState(false);
    Manager().PlayAttackEffect(nullptr);
    settings.ChangeSoundState(true);
    settings.ChangeVibrationState(true);
    // Still at game time zero, inside the window opened by the request that produced nothing, so
    // this one is dropped despite both switches being on.
    Manager().PlayAttackEffect(nullptr);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Haptics().empty());
}

TEST_F(SoundManagerTest, AttackPlaysTheCallersClipAndSharesOneWindowWithEveryCaller) {
    // A fifth of this clip would be 0.4 s. That "attack" plays after only 1/16 s shows that the
    // window comes from the configured clip, not from the caller's.
    const Clip claw = std::make_shared<const Engine::AudioClip>("claw", 2.0f);
    Manager().PlayAttackEffect(claw);
    Manager().PlayAttackEffect(nullptr); // same window, another caller
    Manager().PlaySpawnEffect();         // another kind has its own window
    Steps(1);                            // the attack window (1/16 s) has passed
    Manager().PlayAttackEffect(nullptr);
    // Dropped, because the attack accepted just above has opened a new window at the same instant.
    Manager().PlayAttackEffect(claw);
    EXPECT_EQ(Played(), (std::vector<std::string>{"claw", "spawn", "attack"}));
}

TEST_F(SoundManagerTest, ThrottledRequestStaysThrottledWhileGameTimeStandsStill) {
    Manager().PlaySpawnEffect();
    clock.SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        // With the scale at zero these ten frames add up to one second of real time but no game
        // time; a window kept in real time would let several spawns through.
        clock.BeginFrame(0.1f);
        Manager().PlaySpawnEffect();
    }
    EXPECT_EQ(Played().size(), 1u);
    clock.SetTimeScale(1.0f);
    // Two steps make 1/8 s of game time, just enough to end the spawn window.
    Steps(2);
    Manager().PlaySpawnEffect();
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(SoundManagerTest, SelectionsAreNeverDropped) {
    for (int i = 0; i < 5; ++i) {
        Manager().PlaySelectionEffect();
    }
    EXPECT_EQ(Played(), std::vector<std::string>(5, "select"));
    EXPECT_EQ(Haptics(), std::vector<HapticPreset>(5, HapticPreset::Selection));
}

TEST_F(SoundManagerTest, SelectionWithoutItsClipIsAnErrorAtTheFirstSelection) {
    // Removes the Selection entry. Construction and the spawn still succeed, and the failed
    // selection must leave no play behind.
    configuration.ClipsPairs.pop_back();
    Manager().PlaySpawnEffect();
    EXPECT_THROW(Manager().PlaySelectionEffect(), std::logic_error);
    EXPECT_EQ(Played(), std::vector<std::string>{"spawn"});
}

struct BadConfiguration {
    const char* label;
    // A plain function pointer suffices because the lambdas in the table capture nothing.
    void (*spoil)(SoundManagerConfiguration&);
    const char* messagePart;
};

class SoundManagerConfigurationErrors : public SoundManagerTest,
                                        public testing::WithParamInterface<BadConfiguration> {};

TEST_P(SoundManagerConfigurationErrors, AreReportedAtConstruction) {
    // Has to come before Manager(), which would otherwise build from the good configuration and
    // never throw.
    GetParam().spoil(configuration);
    try {
        Manager();
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().messagePart), std::string::npos) << error.what();
    }
}

// The clip cases rely on the order set in SetUp: the first entry is Spawn and the one after it
// Attack. A null clip must be reported just like an absent entry, and a repeated kind is refused
// even when both entries hold the same clip.
INSTANTIATE_TEST_SUITE_P(
    SoundManager, SoundManagerConfigurationErrors,
    testing::Values(
        BadConfiguration{"NoSource", [](SoundManagerConfiguration& c) { c.AudioSource.Reset(); }, "AudioSource"},
        BadConfiguration{"NoSpawn", [](SoundManagerConfiguration& c) { c.ClipsPairs.erase(c.ClipsPairs.begin()); },
                         "no clip for Spawn"},
        BadConfiguration{"NoAttack", [](SoundManagerConfiguration& c) { c.ClipsPairs.erase(c.ClipsPairs.begin() + 1); },
                         "no clip for Attack"},
        BadConfiguration{"NullSpawnClip",
                         [](SoundManagerConfiguration& c) {
                             c.ClipsPairs.front() = {EAudioType::Spawn, nullptr};
                         },
                         "no clip for Spawn"},
        BadConfiguration{"KindTwice",
                         [](SoundManagerConfiguration& c) { c.ClipsPairs.push_back(c.ClipsPairs.front()); },
                         "Spawn appears twice"}),
    [](const testing::TestParamInfo<BadConfiguration>& param) { return std::string(param.param.label); });

TEST(HapticPresetFor, ValueOutsideTheKindsIsAnOutOfRangeErrorNamingTheParameter) {
    try {
        (void)HapticPresetFor(static_cast<EAudioType>(5));
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        // Only the parameter's name is looked for, so the rest of the message may be reworded
        // freely.
        EXPECT_NE(std::string(error.what()).find("audioType"), std::string::npos) << error.what();
    }
}

} // namespace
