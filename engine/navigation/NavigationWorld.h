#pragma once

#include "engine/math/Vector2.h"
#include "engine/navigation/PathPlanner.h"
#include "engine/physics/CellList.h"
#include "engine/scene/SceneSystem.h"

#include <cstdint>
#include <vector>

namespace Engine {

class NavAgent;
class NavObstacle;
class Scene;

// The scene's agents and obstacles. Each fixed step every agent walks its way, then agents that
// overlap are pushed apart (one that walks gives way to one that stands), then agents are pushed
// out of the obstacles they were moved into, sliding along them. Runs before PhysicsWorld so
// that contacts see where the agents went.
class NavigationWorld : public SceneSystem {
public:
    static constexpr int StepOrder = 100;

    explicit NavigationWorld(Scene& scene);
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;
    ~NavigationWorld() override;

    int Order() const override { return StepOrder; }
    void FixedStep(float fixedDelta) override;

    std::size_t AgentCount() const { return _liveAgents; }
    std::size_t ObstacleCount() const { return _liveObstacles; }

private:
    friend class NavAgent;
    friend class NavObstacle;

    // Pushing pairs apart one after another leaves overlap in a dense crowd after a single pass.
    static constexpr int SeparationPasses = 3;
    // Pairs this far apart (times the widest radius) may still be pushed into each other.
    static constexpr float NeighbourMargin = 0.25f;

    struct NeighbourPair {
        std::uint32_t a;
        std::uint32_t b;
    };
    struct Walker {
        Vector2 position;
        Vector2 start;
        float radius = 0.0f;
        bool walking = false;
    };

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void Register(NavObstacle& obstacle);
    void Unregister(NavObstacle& obstacle);

    // Re-reads the obstacles' footprints; a change makes every agent plan its way again.
    void RefreshObstacles();
    void Plan(const NavAgent& agent, Vector2 from);
    Vector2 Walk(NavAgent& agent, Vector2 from, float fixedDelta);
    void Separate();
    void FindNeighbours(float widest, float margin);
    void PushApart(std::uint32_t i, std::uint32_t j);
    void KeepOutOfObstacles();
    void Apply(float fixedDelta);
    void Compact();

    std::vector<NavAgent*> _agents; // null once switched off
    std::size_t _liveAgents = 0;
    std::vector<NavObstacle*> _obstacles;
    std::size_t _liveObstacles = 0;
    bool _obstaclesChanged = true;
    std::uint64_t _obstacleVersion = 1;
    PathPlanner _planner;
    std::vector<ObstacleRect> _rects; // this step's footprints, compared with the planner's
    CellList _cells;
    std::vector<Walker> _walkers;
    std::vector<NeighbourPair> _neighbours;
};

} // namespace Engine
