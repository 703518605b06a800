#pragma once

#include "apps/session/FrameCost.h"
#include "apps/session/RulesMonitor.h"
#include "apps/session/SessionOptions.h"
#include "engine/data/DataLibrary.h"
#include "engine/platform/AnalyticsReporter.h"
#include "engine/platform/HapticsPlayer.h"
#include "engine/platform/Log.h"
#include "engine/platform/QuitRequest.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/SaveStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Application.h"

#include <filesystem>
#include <memory>

namespace Engine {
class Scene;
}

// One running game for a front end: the platform services, the designer data, the application
// and a clock of exactly 1/60 s per frame. Everything the player does goes in through the input
// system; nothing here reads or writes the console.
class GameSession {
public:
    static constexpr const char* GameScenePath = "Core/Scenes/Game";

    // Loads the assets, checks the game scene's rules and loads the start scene. Throws
    // Engine::DataError for a bad designer file, std::invalid_argument for a broken game rule,
    // a missing asset path or an unknown start scene.
    explicit GameSession(SessionOptions options);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    Engine::Application& App() { return *_app; }
    Engine::SaveStore& Saves() { return _saves; }
    const std::filesystem::path& SaveDirectory() const { return _saveDirectory; }
    // The played presets, or null when haptics are not recorded.
    const Engine::RecordingHaptics* RecordedHaptics() const { return _recordedHaptics; }

    // The active scene; throws std::logic_error when none is loaded.
    Engine::Scene& Active() const;

    // One frame of `seconds` of real time (a front end with a clock of its own), its cost kept;
    // with the rules monitor on, throws RuleBroken after a frame that broke a world rule.
    void RunFrame(float seconds);
    // Frames of exactly 1/60 s; they stop early once the game asked to quit.
    void RunFrames(int count);
    // The nearest whole number of frames to `seconds`.
    void RunSeconds(float seconds);
    bool QuitRequested() const { return _quit.Requested(); }
    // What the frames run so far cost, in wall-clock milliseconds.
    const FrameCost& Cost() const { return _cost; }
    // The world-rules monitor when the options asked for one, else null.
    const RulesMonitor* Monitor() const { return _monitor.get(); }

private:
    void LoadAssets(const std::vector<std::filesystem::path>& assets);
    void CheckGameScene();

    std::filesystem::path _saveDirectory;
    Engine::Log _log;
    Engine::SaveStore _saves;
    std::unique_ptr<Engine::AnalyticsReporter> _analytics;
    std::unique_ptr<Engine::HapticsPlayer> _haptics;
    const Engine::RecordingHaptics* _recordedHaptics = nullptr; // a view of _haptics when recording
    std::unique_ptr<Engine::UrlOpener> _urls;
    Engine::QuitRequest _quit;
    Engine::DataLibrary _library;
    // After the services: the scenes it tears down still use them.
    std::unique_ptr<Engine::Application> _app;
    FrameCost _cost;
    std::unique_ptr<RulesMonitor> _monitor;
};
