#pragma once

#include "engine/math/Vector2.h"
#include "engine/navigation/ObstacleRect.h"

#include <vector>

namespace Engine {

// Ways across the flat ground around standing obstacles. A way is a list of corners: straight to
// the goal when nothing stands between, else the shortest line through the corners of the
// obstacles (each widened by the agent's radius, plus a small margin). The links between corners
// are worked out once per agent radius and kept until the obstacles change.
class PathPlanner {
public:
    // How far beyond a widened obstacle its corners lie, so that a way past it never grazes it;
    // less than the physics contact offset, so that an agent whose collider is as wide as it is
    // touches the obstacle's collider while it walks round it.
    static constexpr float CornerMargin = 0.005f;

    void SetObstacles(std::vector<ObstacleRect> obstacles);
    const std::vector<ObstacleRect>& Obstacles() const { return _obstacles; }

    bool Clear(Vector2 from, Vector2 to, float radius) const;
    // Moves a point out of every obstacle it stands in, to the nearest edge.
    Vector2 KeepOut(Vector2 point, float radius) const;
    // Where an agent at `from` heads for `destination`: a destination inside an obstacle becomes
    // the point of that obstacle's edge nearest to the agent, as if it walked up to it.
    Vector2 Goal(Vector2 destination, Vector2 from, float radius) const;
    // Fills `corners` with the way from `from` to `goal`, the goal last. Without any way round, the
    // goal alone: the agent then slides along what stands in its way.
    void Plan(Vector2 from, Vector2 goal, float radius, std::vector<Vector2>& corners);

private:
    struct CornerGraph {
        float radius = 0.0f;
        std::vector<Vector2> corners;
        std::vector<float> links; // corners.size() squared; infinity where blocked
    };

    const CornerGraph& GraphFor(float radius);

    std::vector<ObstacleRect> _obstacles;
    std::vector<CornerGraph> _graphs;
    std::vector<float> _distance;
    std::vector<int> _previous;
    std::vector<char> _done;
};

} // namespace Engine
