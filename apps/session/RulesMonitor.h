#pragma once

#include "apps/session/SceneCensus.h"
#include "engine/core/Lifetime.h"

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

// The first world rule a played frame broke: which rule, the frame, the level and the objects.
class RuleBroken : public std::runtime_error {
public:
    RuleBroken(std::string rule, long long frame, int level, std::string detail);

    const std::string& Rule() const { return _rule; }
    long long Frame() const { return _frame; }
    int Level() const { return _level; }

private:
    std::string _rule;
    long long _frame;
    int _level;
};

// Checks the rules of the game's world after every frame, as a player would see them broken:
// - "barricade": no living creature's centre inside a standing barricade's box;
// - "death": a creature dies only with its health at 0 or below, and the finish's instant kill
//   lands only while no soldier is alive;
// - "cadence": no creature strikes twice within its cooldown (one frame of slack);
// - "growth": at the start of every level the objects outside the pools are no more than at the
//   first level's start, no pool holds more instances than were ever in use at once (or it was
//   made with), the routines and tweens are no more than at that level's first start (beyond the
//   effects still playing), no button holds two click handlers, and the game's events gain
//   handlers only with new pooled creatures;
// - "ground": every living creature stands on an active battlefield's ground, neither floating
//   nor sunk, and inside its edges;
// - "freeze": the time scale is 0 while the main menu or the exit dialog shows.
// Check throws RuleBroken at the first broken rule. One monitor watches one session; a scene load
// starts its per-scene bookkeeping afresh.
class RulesMonitor {
public:
    // Centre of a body within this of the ground's top counts as standing on it.
    static constexpr float GroundTolerance = 0.05f;
    // How deep inside a barricade's box a centre may be before it counts as inside it.
    static constexpr float BarricadeTolerance = 0.02f;
    // Health at or below this after a death means the instant kill dealt it.
    static constexpr int InstantKillHealth = -1000000000;

    void Check(Engine::Scene& scene, float frameSeconds);

    long long Frames() const { return _frame; }
    // What was seen, for a report: blows struck, hits on barricades, soldiers that sheltered.
    long long Blows() const { return _blows; }
    long long BarricadeHits() const { return _barricadeHits; }
    long long Shelters() const { return _shelters; }
    long long LevelStarts() const { return _levelStarts; }

private:
    struct Life {
        int lives = 0;
        int health = 0;
        long long blows = 0;
        float lastBlow = 0.0f;
        bool struck = false; // a blow of this life was seen
        bool sheltered = false;
        bool zombie = false;
    };
    struct LevelStartCounts {
        std::size_t routines = 0;
        std::size_t tweens = 0;
        std::size_t particles = 0;   // effect holders in use
        std::size_t energyTexts = 0; // flying texts in use
    };
    // A playing effect holder waits for its end in one routine; a flying text is one sequence of
    // three tweens.
    static constexpr std::size_t RoutinesPerParticles = 1;
    static constexpr std::size_t TweensPerEnergyText = 4;

    void NewScene(Engine::Scene& scene, Engine::LifeWatch watch);
    void CheckBarricades(Engine::Scene& scene) const;
    void CheckCreatures(Engine::Scene& scene, float frameSeconds);
    void CheckGround(Engine::Scene& scene) const;
    void CheckFreeze(Engine::Scene& scene) const;
    void CheckGrowth(Engine::Scene& scene);
    void CheckHandlers(Engine::Scene& scene, const SceneCensus& census);
    [[noreturn]] void Broken(const char* rule, const std::string& detail) const;

    long long _frame = 0;
    int _level = 0;
    const Engine::Scene* _scene = nullptr;
    Engine::LifeWatch _sceneWatch;      // of the scene's installer: a reloaded scene may reuse the address
    std::map<const void*, Life> _lives; // by creature component, for this scene
    std::map<const void*, float> _barricadeHealth;
    bool _soldiersAlive = false;
    bool _drawing = false;
    std::optional<std::size_t> _objectsOutsidePools;                  // at the first level's start
    std::map<int, LevelStartCounts> _levelStartCounts;                // at each level's first start, by level
    std::optional<std::map<std::string, std::size_t>> _firstHandlers; // by event, at the first level's start
    std::map<std::string, std::size_t> _peakAlive;                    // creatures of a pooled type alive at once
    std::map<std::string, std::size_t> _poolStart;                    // instances a pool was made with
    long long _blows = 0;
    long long _barricadeHits = 0;
    long long _shelters = 0;
    long long _levelStarts = 0;
};
