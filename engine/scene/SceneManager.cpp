/*
 * Keeps the list of scene definitions and switches between scenes by building, starting and
 * tearing them down. Load and Reload only record a request, which ProcessRequests carries out
 * later, while LoadNow switches at once. A background load takes at least two ProcessRequests
 * calls, one to build and one to switch, and is dropped when an ordinary request is processed.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/Application.h"

#include <stdexcept>

namespace Engine {

SceneManager::~SceneManager() {
    _background.reset();
    UnloadActive();
}

void SceneManager::Register(SceneDefinition definition) {
    // Lookups accept either key, so both must be new: a second scene named "Game" is refused even
    // under another path.
    if (Has(definition.path) || Has(definition.name)) {
        throw std::invalid_argument("scene \"" + definition.path + "\" (\"" + definition.name +
                                    "\") is registered twice");
    }
    _definitions.push_back(std::move(definition));
}

bool SceneManager::Has(std::string_view pathOrName) const {
    for (const SceneDefinition& definition : _definitions) {
        if (definition.path == pathOrName || definition.name == pathOrName) {
            return true;
        }
    }
    return false;
}

const SceneDefinition& SceneManager::Find(std::string_view pathOrName) const {
    for (const SceneDefinition& definition : _definitions) {
        if (definition.path == pathOrName || definition.name == pathOrName) {
            return definition;
        }
    }
    throw std::invalid_argument("no scene is registered as \"" + std::string(pathOrName) + "\"");
}

// A later request replaces an earlier one; an unknown name throws before _pending is touched.
void SceneManager::Load(std::string_view pathOrName) { _pending = Find(pathOrName); }

void SceneManager::Reload() {
    if (!_active) {
        throw std::logic_error("no active scene to reload");
    }
    _pending = Find(_active->Path().empty() ? _active->Name() : _active->Path());
}

// The returned reference dies when the scene is switched to, or when another load replaces this
// one.
BackgroundLoad& SceneManager::LoadInBackground(std::string_view pathOrName, bool activateWhenReady) {
    _background = std::make_unique<BackgroundLoad>();
    _background->_definition = Find(pathOrName);
    _background->_activationAllowed = activateWhenReady;
    return *_background;
}

void SceneManager::LoadNow(std::string_view pathOrName) {
    // A copy, because a Register() call during the build could reallocate _definitions.
    const SceneDefinition definition = Find(pathOrName);
    UnloadActive();
    Activate(Build(definition));
}

void SceneManager::UnloadActive() {
    if (_active) {
        // _active stays set during teardown, so hooks can still reach the scene through Active().
        _active->Teardown();
        _active.reset();
    }
}

std::unique_ptr<Scene> SceneManager::Build(const SceneDefinition& definition) {
    auto scene = std::make_unique<Scene>(*_app, definition.name, definition.path);
    if (definition.build) {
        definition.build(*scene);
    }
    return scene;
}

// Scene time is reset before Start(), so the first hooks already see the new scene's clock.
void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    _active = std::move(scene);
    _app->GetTime().ResetSceneTime();
    _active->Start();
}

void SceneManager::ProcessRequests() {
    if (_pending) {
        // The request is taken out first, so a Load() made by a hook during the switch is kept for
        // the next call.
        const SceneDefinition definition = std::move(*_pending);
        _pending.reset();
        _background.reset();
        UnloadActive();
        Activate(Build(definition));
        return;
    }
    if (_background) {
        if (!_background->_built) {
            _background->_scene = Build(_background->_definition);
            _background->_built = true;
        } else if (_background->_activationAllowed) {
            std::unique_ptr<Scene> next = std::move(_background->_scene);
            _background.reset();
            UnloadActive();
            Activate(std::move(next));
        }
    }
}

} // namespace Engine
