#pragma once

#include "engine/scene/SceneFixture.h"

#include "engine/camera/Camera.h"
#include "engine/data/DataLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/composition/GameDataTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// The designer file of a small game: two battlefields (one soldier, then two), the whole UI with
// the tutorial, and every installer field.
inline std::string TwoLevelGameFile() {
    const std::string path = std::string(HORDE_SOURCE_DIR) + "/tests/game/composition/data/TwoLevelGame.json";
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The designer file with one piece of text replaced, which must be there.
inline std::string EditedTwoLevelGameFile(const std::string& from, const std::string& to) {
    std::string text = TwoLevelGameFile();
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The small game loaded from its file, played through the input devices as a player would: the
// mouse presses on named UI objects and drags across ground points.
class TwoLevelGame : public SceneFixture {
public:
    explicit TwoLevelGame(const std::string& text = TwoLevelGameFile()) : library(HordeDataTypes()) {
        library.AddText("tests/TwoLevelGame.json", text);
        library.RegisterScenes(app.Scenes(), app.Layers());
    }

    void Start() { app.Scenes().LoadNow("Game"); }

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
    // Presses at the first ground point, moves through the others a frame each, holds the last
    // for `holdFrames`, then lets go.
    void Drag(const std::vector<Engine::Vector3>& ground, int holdFrames = 0) {
        Engine::Vector2 at;
        for (const Engine::Vector3& point : ground) {
            at = OnScreen(point);
            Input().FeedPointer(at, true);
            Frames(1);
        }
        for (int i = 0; i < holdFrames; ++i) {
            Frames(1);
        }
        Input().FeedPointer(at, false);
        Frames(1);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Runs frames until `done` holds, failing the test after `limitSeconds` of frames.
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
