#pragma once

#include "game/composition/PlayedGame.h"

#include <string>
#include <vector>

// The real campaign: every file under assets/.
class CampaignGame : public PlayedGame {
public:
    CampaignGame() {
        library.AddFolder(std::string(HORDE_SOURCE_DIR) + "/assets");
        library.RegisterScenes(app.Scenes(), app.Layers());
    }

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
};
