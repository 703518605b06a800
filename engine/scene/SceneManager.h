#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneDefinition.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Application;

// A scene being loaded in the background: built at the end of the frame it was asked for,
// switched to at the end of a later frame once activation is allowed.
class BackgroundLoad {
public:
    bool IsDone() const { return _built; }
    float Progress() const { return _built ? 1.0f : 0.0f; }
    bool ActivationAllowed() const { return _activationAllowed; }
    void AllowActivation() { _activationAllowed = true; }
    const std::string& SceneName() const { return _definition.name; }

private:
    friend class SceneManager;
    SceneDefinition _definition;
    std::unique_ptr<Scene> _scene;
    bool _built = false;
    bool _activationAllowed = true;
};

// The registry of scenes and the one active scene. Loads asked for inside a frame take effect at
// its end: the old scene is torn down completely before the new one is built and started.
class SceneManager {
public:
    explicit SceneManager(Application& app) : _app(&app) {}
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void Register(SceneDefinition definition);
    // A scene by its path or its name.
    bool Has(std::string_view pathOrName) const;

    // Requests (deferred to the end of the frame). An unknown scene throws std::invalid_argument.
    void Load(std::string_view pathOrName);
    void Reload();
    BackgroundLoad& LoadInBackground(std::string_view pathOrName, bool activateWhenReady = true);

    // Immediate load, for start-up and tests (never from inside a frame).
    void LoadNow(std::string_view pathOrName);

    Scene* Active() const { return _active.get(); }
    // Empty when no scene is loaded.
    std::string ActiveName() const { return _active ? _active->Name() : std::string(); }
    bool HasPendingRequest() const { return _pending.has_value() || _background != nullptr; }

    // Engine side: called at the end of every frame.
    void ProcessRequests();
    void UnloadActive();

private:
    const SceneDefinition& Find(std::string_view pathOrName) const;
    std::unique_ptr<Scene> Build(const SceneDefinition& definition);
    void Activate(std::unique_ptr<Scene> scene);

    Application* _app;
    std::vector<SceneDefinition> _definitions;
    std::unique_ptr<Scene> _active;
    std::optional<SceneDefinition> _pending;
    std::unique_ptr<BackgroundLoad> _background;
};

} // namespace Engine
