#pragma once

#include "game/composition/PlayedGame.h"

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

// The small game loaded from its file.
class TwoLevelGame : public PlayedGame {
public:
    explicit TwoLevelGame(const std::string& text = TwoLevelGameFile()) {
        library.AddText("tests/TwoLevelGame.json", text);
        library.RegisterScenes(app.Scenes(), app.Layers());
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
};
