#include "apps/session/GameSession.h"

#include "engine/platform/FileSaveBackend.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/NullAnalytics.h"
#include "engine/platform/NullHaptics.h"
#include "engine/scene/Scene.h"
#include "game/composition/GameDataTypes.h"

#include "game/composition/GameRules.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

Engine::Log MakeLog(std::unique_ptr<Engine::LogSink> sink, Engine::LogLevel level) {
    Engine::Log log = sink ? Engine::Log(std::move(sink)) : Engine::Log();
    log.SetMinimumLevel(level);
    return log;
}

std::filesystem::path RequireDirectory(std::filesystem::path directory) {
    if (directory.empty()) {
        throw std::invalid_argument("the session needs a save directory");
    }
    std::filesystem::create_directories(directory);
    return directory;
}

} // namespace

GameSession::GameSession(SessionOptions options)
    : _saveDirectory(RequireDirectory(std::move(options.saveDirectory))),
      _log(MakeLog(std::move(options.logSink), options.logLevel)),
      _saves(std::make_unique<Engine::FileSaveBackend>(_saveDirectory, _log)), _urls(_log), _library(HordeDataTypes()) {
    if (options.writeAnalytics) {
        _analytics = std::make_unique<Engine::JsonLinesAnalytics>(
            _saveDirectory / Engine::JsonLinesAnalytics::DefaultFileName, _log);
    } else {
        _analytics = std::make_unique<Engine::NullAnalytics>();
    }
    if (options.recordHaptics) {
        auto recording = std::make_unique<Engine::RecordingHaptics>();
        _recordedHaptics = recording.get();
        _haptics = std::move(recording);
    } else {
        _haptics = std::make_unique<Engine::NullHaptics>();
    }
    _app = std::make_unique<Engine::Application>(
        Engine::PlatformServices{_saves, _log, *_analytics, *_haptics, _urls, _quit});
    _driver = std::make_unique<Engine::HeadlessDriver>(*_app);

    LoadAssets(options.assets);
    _library.RegisterScenes(_app->Scenes(), _app->Layers());
    CheckGameScene();
    if (!_app->Scenes().Has(options.startScene)) {
        throw std::invalid_argument("start scene \"" + options.startScene + "\" is in none of the asset files");
    }
    _app->Scenes().LoadNow(options.startScene);
}

// The scene goes first, while the services it uses still exist.
GameSession::~GameSession() {
    _driver.reset();
    _app.reset();
}

void GameSession::LoadAssets(const std::vector<std::filesystem::path>& assets) {
    if (assets.empty()) {
        throw std::invalid_argument("the session needs at least one asset folder");
    }
    for (const std::filesystem::path& path : assets) {
        if (std::filesystem::is_directory(path)) {
            _library.AddFolder(path);
        } else if (std::filesystem::is_regular_file(path)) {
            _library.AddFile(path);
        } else {
            throw std::invalid_argument("asset folder \"" + path.string() + "\" does not exist");
        }
    }
}

// The game's own rules, on a copy of the game scene built off-stage and never started.
void GameSession::CheckGameScene() {
    if (!_app->Scenes().Has(GameScenePath)) {
        return;
    }
    const Engine::SceneDefinition definition = _library.Definition(GameScenePath, _app->Layers());
    Engine::Scene scene(*_app, definition.name, definition.path);
    definition.build(scene);
    try {
        CheckGameRules(scene);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument("scene \"" + std::string(GameScenePath) + "\": " + error.what());
    }
}

Engine::Scene& GameSession::Active() const {
    Engine::Scene* scene = _app->Scenes().Active();
    if (scene == nullptr) {
        throw std::logic_error("no scene is loaded");
    }
    return *scene;
}

void GameSession::RunFrames(int count) { _driver->RunFrames(count); }

void GameSession::RunSeconds(float seconds) {
    RunFrames(static_cast<int>(std::lround(seconds / Engine::Time::HeadlessFrameTime)));
}
