#pragma once

#include "apps/session/CommandRunner.h"
#include "apps/session/GameSession.h"
#include "engine/platform/RecordingLogSink.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

// A session of the small two-level game used by the game's own tests, started from a splash
// screen of these tests' own, saving into a folder of its own that goes with the fixture.
class SessionFixture : public ::testing::Test {
protected:
    static std::filesystem::path FreshFolder() {
        std::random_device seed;
        const std::filesystem::path base = std::filesystem::temp_directory_path() / "horde-session-tests";
        std::filesystem::create_directories(base);
        for (;;) {
            const std::filesystem::path folder = base / std::to_string(seed());
            if (std::filesystem::create_directory(folder)) {
                return folder;
            }
        }
    }

    static SessionOptions Options(const std::filesystem::path& saveDirectory, std::string start = "Splash") {
        const std::filesystem::path source(HORDE_SOURCE_DIR);
        SessionOptions options;
        options.assets = {source / "tests/apps/session/data", source / "tests/game/composition/data/TwoLevelGame.json"};
        options.saveDirectory = saveDirectory;
        options.startScene = std::move(start);
        options.logSink = std::make_unique<Engine::RecordingLogSink>();
        return options;
    }

    void SetUp() override {
        folder = FreshFolder();
        session = std::make_unique<GameSession>(Options(folder));
        runner = std::make_unique<CommandRunner>(*session);
    }
    void TearDown() override {
        runner.reset();
        session.reset();
        std::filesystem::remove_all(folder);
    }

    nlohmann::json Do(const nlohmann::json& command) { return nlohmann::json::parse(runner->RunLine(command.dump())); }
    // A command that must succeed.
    nlohmann::json Must(const nlohmann::json& command) {
        nlohmann::json answer = Do(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    nlohmann::json State() { return Must({{"do", "state"}}); }
    // A named UI object is active in the hierarchy.
    bool Active(const char* name) {
        const nlohmann::json ui = State()["ui"][name];
        return ui.is_object() && ui["active"] == true;
    }
    // Waits in steps of 0.1 s of game time until `done`, at most `seconds`.
    template <class Done>
    bool WaitUntil(Done done, double seconds) {
        for (double waited = 0.0; waited < seconds; waited += 0.1) {
            if (done()) {
                return true;
            }
            Must({{"do", "wait"}, {"seconds", 0.1}});
        }
        return done();
    }

    // Runs the splash into the game scene, then frames until the menu is up.
    void ReachMenu() {
        for (int frame = 0; frame < 120 && session->App().Scenes().ActiveName() != "Game"; ++frame) {
            Must({{"do", "frames"}, {"n", 1}});
        }
        ASSERT_EQ(session->App().Scenes().ActiveName(), "Game");
        Must({{"do", "frames"}, {"n", 1}});
    }
    // Play, then wait for the soldiers to stand and the draw input to open.
    void ReachBattle() {
        ReachMenu();
        Must({{"do", "click"}, {"object", "PlayButton"}});
        for (int step = 0; step < 50 && State()["drawingEnabled"] != true; ++step) {
            Must({{"do", "wait"}, {"seconds", 0.1}});
        }
        ASSERT_EQ(State()["drawingEnabled"], true) << "the soldiers never finished arriving";
    }
    // The top-left screen point of a world point, through the runner.
    nlohmann::json Screen(float x, float y, float z) {
        return Must({{"do", "project"}, {"world", {x, y, z}}})["screen"];
    }

    std::filesystem::path folder;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<CommandRunner> runner;
};
