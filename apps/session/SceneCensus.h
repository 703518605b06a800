#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <string>

namespace Engine {
class Scene;
}

// What a scene holds at one moment, for checking that nothing grows from level to level: its
// objects and running components, routines and tweens, physics and navigation members, the
// instances of every creature and effect pool, and the handlers of the game's long-lived events.
struct SceneCensus {
    std::size_t objects = 0;
    std::size_t runningComponents = 0;
    std::size_t routines = 0;
    std::size_t tweens = 0;
    std::size_t colliders = 0;
    std::size_t bodies = 0;
    std::size_t contacts = 0;
    std::size_t navAgents = 0;
    std::map<std::string, std::size_t> pooled;   // every instance a pool made, by the pooled type
    std::map<std::string, std::size_t> active;   // the pooled instances in use now, by the pooled type
    std::map<std::string, std::size_t> handlers; // by event

    static SceneCensus Of(Engine::Scene& scene);
    nlohmann::json ToJson() const;
};
