#pragma once

#include "engine/scene/SceneFixture.h"

#include "engine/camera/Camera.h"
#include "engine/data/DataLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/composition/GameDataTypes.h"

#include <stdexcept>
#include <string>

// A game loaded from designer files and played through the input devices as a player would: the
// mouse presses on UI objects named by their paths; ground points become screen points through
// the main camera. The designer files are added to `library` by the derived fixture.
class PlayedGame : public SceneFixture {
public:
    PlayedGame() : library(HordeDataTypes()) {}

    void Start(const std::string& scene = "Game") { app.Scenes().LoadNow(scene); }

    Engine::SceneObject& Object(const std::string& path) {
        Engine::SceneObject* object = FindPath(path);
        if (object == nullptr) {
            throw std::runtime_error("the game has no object " + path);
        }
        return *object;
    }
    // False also for an object that is gone (a finished tutorial step removes itself).
    bool Shown(const std::string& path) {
        const Engine::SceneObject* object = FindPath(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    const std::string& Text(const std::string& path) { return Object(path).GetComponent<Engine::Label>()->text; }

    // A press and a release at the centre of a UI object, a frame each.
    void Click(const std::string& path) {
        const Engine::Vector2 at = Object(path).GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        Input().FeedPointer(at, true);
        Frames(1);
        Input().FeedPointer(at, false);
        Frames(1);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Runs frames until `done` holds or `limitSeconds` of frames have passed.
    template <class Done>
    bool RunUntil(Done done, float limitSeconds) {
        for (int frame = 0; frame < static_cast<int>(limitSeconds * 60.0f); ++frame) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    Engine::Vector2 OnScreen(Engine::Vector3 ground) {
        const Engine::Vector3 screen = Engine::Camera::Main(Active())->WorldToScreenPoint(ground);
        return {screen.x, screen.y};
    }
    Engine::InputSystem& Input() { return app.Service<Engine::InputSystem>(); }

    Engine::DataLibrary library;

private:
    Engine::SceneObject* FindPath(const std::string& path) {
        const std::size_t slash = path.find('/');
        Engine::SceneObject* root = Active().FindObject(path.substr(0, slash), true);
        if (root == nullptr || slash == std::string::npos) {
            return root;
        }
        return root->FindByPath(path.substr(slash + 1));
    }
};
