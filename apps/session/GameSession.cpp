/*
 * Builds a running game in a fixed order, then steps it frame by frame. The save directory, log,
 * save store, URL opener, analytics and haptics come first, because the application is made from
 * them; then the assets are loaded, the scenes registered, the game rules tried on a spare scene
 * and the start scene loaded. A failed step throws out of the constructor. Afterwards the timed
 * and counted runs all go through RunFrame, which also keeps the cost and feeds the rules monitor.
 */
#include "apps/session/GameSession.h"

#include "engine/platform/FileSaveBackend.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/NullAnalytics.h"
#include "engine/platform/NullHaptics.h"
#include "engine/platform/SystemUrlOpener.h"
#include "engine/scene/Scene.h"
#include "game/composition/GameDataTypes.h"

#include "game/composition/GameRules.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

Engine::Log MakeLog(std::unique_ptr<Engine::LogSink> sink, Engine::LogLevel level) {
    Engine::Log log = sink ? Engine::Log(std::move(sink)) : Engine::Log();
    log.SetMinimumLevel(level);
    return log;
}

// The directory matters if the default save backend or the default analytics file will be used.
// With a backend of the caller's own and writeAnalytics off, it may stay empty.
bool NeedsSaveDirectory(const SessionOptions& options) {
    return !options.saveBackend || (!options.analytics && options.writeAnalytics);
}

std::filesystem::path RequireDirectory(const SessionOptions& options) {
    if (!NeedsSaveDirectory(options)) {
        return options.saveDirectory;
    }
    if (options.saveDirectory.empty()) {
        throw std::invalid_argument("the session needs a save directory");
    }
    // Does nothing when the directory already exists and throws when it cannot be made.
    std::filesystem::create_directories(options.saveDirectory);
    return options.saveDirectory;
}

std::unique_ptr<Engine::ISaveBackend> MakeSaveBackend(const SessionOptions& options,
                                                      const std::filesystem::path& directory, Engine::Log& log) {
    if (options.saveBackend) {
        return options.saveBackend(log);
    }
    return std::make_unique<Engine::FileSaveBackend>(directory, log);
}

std::unique_ptr<Engine::UrlOpener> MakeUrlOpener(const SessionOptions& options, Engine::Log& log) {
    if (options.urlOpener) {
        return options.urlOpener(log);
    }
    return std::make_unique<Engine::SystemUrlOpener>(log);
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here.
// _saveDirectory and _log must stay declared before _saves and _urls, whose makers read them.
GameSession::GameSession(SessionOptions options)
    : _saveDirectory(RequireDirectory(options)), _log(MakeLog(std::move(options.logSink), options.logLevel)),
      _saves(MakeSaveBackend(options, _saveDirectory, _log)), _urls(MakeUrlOpener(options, _log)),
      _library(HordeDataTypes()) {
    // The caller's own factory wins over writeAnalytics; with neither, events go to the null
    // reporter.
    if (options.analytics) {
        _analytics = options.analytics(_log);
    } else if (options.writeAnalytics) {
        _analytics = std::make_unique<Engine::JsonLinesAnalytics>(
            _saveDirectory / Engine::JsonLinesAnalytics::DefaultFileName, _log);
    } else {
        _analytics = std::make_unique<Engine::NullAnalytics>();
    }
    if (options.haptics) {
        _haptics = options.haptics(_log);
    } else if (options.recordHaptics) {
        auto recording = std::make_unique<Engine::RecordingHaptics>();
        // Taken before the move, which empties `recording`. The object itself stays where it is,
        // so the view is good for as long as _haptics holds it.
        _recordedHaptics = recording.get();
        _haptics = std::move(recording);
    } else {
        _haptics = std::make_unique<Engine::NullHaptics>();
    }
    _app = std::make_unique<Engine::Application>(
        Engine::PlatformServices{_saves, _log, *_analytics, *_haptics, *_urls, _quit});

    LoadAssets(options.assets);
    _library.RegisterScenes(_app->Scenes(), _app->Layers());
    CheckGameScene();
    // Asked before LoadNow, so that a wrong name is reported with the text of the option.
    if (!_app->Scenes().Has(options.startScene)) {
        throw std::invalid_argument("start scene \"" + options.startScene + "\" is in none of the asset files");
    }
    if (options.checkRules) {
        _monitor = std::make_unique<RulesMonitor>();
    }
    _app->Scenes().LoadNow(options.startScene);
}

// The scene goes first, while the services it uses still exist.
GameSession::~GameSession() { _app.reset(); }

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
    // Assets without the game scene are accepted; there is just nothing to check.
    if (!_app->Scenes().Has(GameScenePath)) {
        return;
    }
    const Engine::SceneDefinition definition = _library.Definition(GameScenePath, _app->Layers());
    Engine::Scene scene(*_app, definition.name, definition.path);
    definition.build(scene);
    try {
        // A broken rule gets the scene's path in front of its message; other exceptions pass
        // unchanged. The spare scene is destroyed on leaving the function either way.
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

// The clock stops before the monitor runs, so the kept cost covers the game's frame alone. The
// active scene is asked for after the frame, since the frame may have changed it, and with none
// active the check is skipped.
void GameSession::RunFrame(float seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    _app->RunFrame(seconds);
    _cost.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (_monitor) {
        if (Engine::Scene* scene = _app->Scenes().Active()) {
            _monitor->Check(*scene, _app->GetTime().DeltaTime());
        }
    }
}

void GameSession::RunFrames(int count) {
    // The quit request is tested before each frame, so a session that has already quit runs none.
    for (int i = 0; i < count && !QuitRequested(); ++i) {
        RunFrame(Engine::Time::HeadlessFrameTime);
    }
}

// Rounds instead of cutting off, so a quotient a hair under 6 for 0.1 s still gives 6 frames. A
// wait of 0.005 s is 0.3 of a frame and runs none.
void GameSession::RunSeconds(float seconds) {
    RunFrames(static_cast<int>(std::lround(seconds / Engine::Time::HeadlessFrameTime)));
}
