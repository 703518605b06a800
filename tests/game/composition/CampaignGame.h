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
#include <vector>

// The real campaign: every file under assets/, played through the input devices as a player
// would, with the mouse pressing on named UI objects and dragging across ground points.
class CampaignGame : public SceneFixture {
public:
    CampaignGame() : library(HordeDataTypes()) {
        library.AddFolder(std::string(HORDE_SOURCE_DIR) + "/assets");
        library.RegisterScenes(app.Scenes(), app.Layers());
    }

    void Start(const std::string& scene = "Game") { app.Scenes().LoadNow(scene); }

    // Every object of the active scene named `name`, active or not.
    std::vector<Engine::SceneObject*> Named(const std::string& name) {
        std::vector<Engine::SceneObject*> found;
        std::vector<Engine::SceneObject*> open = Active().Roots();
        while (!open.empty()) {
            Engine::SceneObject* object = open.back();
            open.pop_back();
            if (object->Name() == name) {
                found.push_back(object);
            }
            for (std::size_t i = 0; i < object->ChildCount(); ++i) {
                open.push_back(&object->GetChild(i));
            }
        }
        return found;
    }

    Engine::SceneObject& Object(const std::string& path) {
        Engine::SceneObject* object = FindPath(path);
        if (object == nullptr) {
            throw std::runtime_error("the game has no object " + path);
        }
        return *object;
    }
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
    // Presses at the first ground point and moves through the others, holding each for
    // `holdFrames` so that a held drag can place a zombie at every one; then lets go.
    void Drag(const std::vector<Engine::Vector3>& ground, int holdFrames) {
        Engine::Vector2 at;
        for (const Engine::Vector3& point : ground) {
            at = OnScreen(point);
            for (int i = 0; i < holdFrames; ++i) {
                Input().FeedPointer(at, true);
                Frames(1);
            }
        }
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
