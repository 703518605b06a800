#pragma once

#include <nlohmann/json.hpp>

// How one played level ended.
struct LevelRecord {
    int level = 0; // as the player sees it, from 1
    bool won = false;
    float seconds = 0.0f; // game time from the start of play to the result
    int coins = 0;        // paid in at the result
    int zombies = 0;      // spawned by the player

    nlohmann::json ToJson() const {
        return {{"level", level},
                {"result", won ? "won" : "lost"},
                {"seconds", seconds},
                {"coins", coins},
                {"zombies", zombies}};
    }
};
