/*
 * Finds ways over the ground plane by trying the straight line first and, when that is blocked,
 * running Dijkstra's search over the free corners of the widened obstacles. Plan drives this:
 * Clear tests the lines, and GraphFor supplies the corner links, worked out at the first request
 * for a radius and then reused. Goal and KeepOut move points out of obstacles and must be called
 * separately, since Plan takes both ends as given. Plan writes to shared scratch arrays and the
 * graph cache, so two calls on one planner must not overlap.
 */
#include "engine/navigation/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {
constexpr float Unreachable = std::numeric_limits<float>::infinity();
constexpr int KeepOutPasses = 4; // enough for a point caught where a few obstacles meet
} // namespace

void PathPlanner::SetObstacles(std::vector<ObstacleRect> obstacles) {
    _obstacles = std::move(obstacles);
    // The corners and links were computed against the old obstacles, so they must go whenever the
    // list is replaced.
    _graphs.clear();
}

// Most obstacles lie well away from a segment: the boxes around both tell so before the exact
// test. The margin is far beyond rounding, so that the boxes never decide a case Blocks would not.
bool PathPlanner::Clear(Vector2 from, Vector2 to, float radius) const {
    // The margin grows with the coordinates, as float rounding does: at a largest coordinate of
    // 100 it is 0.001 + 0.001 = 0.002.
    const float margin =
        1e-3f + 1e-5f * std::max({std::fabs(from.x), std::fabs(from.y), std::fabs(to.x), std::fabs(to.y)});
    const float lowX = std::min(from.x, to.x) - margin;
    const float highX = std::max(from.x, to.x) + margin;
    const float lowZ = std::min(from.y, to.y) - margin;
    const float highZ = std::max(from.y, to.y) + margin;
    for (const ObstacleRect& obstacle : _obstacles) {
        const Vector2 reach = obstacle.Extent(radius);
        if (highX < obstacle.center.x - reach.x || lowX > obstacle.center.x + reach.x ||
            highZ < obstacle.center.y - reach.y || lowZ > obstacle.center.y + reach.y) {
            continue;
        }
        if (obstacle.Blocks(from, to, radius)) {
            return false;
        }
    }
    return true;
}

Vector2 PathPlanner::KeepOut(Vector2 point, float radius) const {
    // Pushing out of one obstacle can land the point in a neighbour, so the list is gone through
    // again until a pass moves nothing or the passes run out.
    for (int pass = 0; pass < KeepOutPasses; ++pass) {
        bool moved = false;
        for (const ObstacleRect& obstacle : _obstacles) {
            if (obstacle.Contains(point, radius)) {
                point = obstacle.PushOut(point, radius);
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    return point;
}

Vector2 PathPlanner::Goal(Vector2 destination, Vector2 from, float radius) const {
    for (const ObstacleRect& obstacle : _obstacles) {
        if (obstacle.Contains(destination, radius)) {
            // The edge point of this obstacle may lie inside another one, hence the KeepOut. The
            // first obstacle in the list that holds the destination decides.
            return KeepOut(obstacle.Nearest(from, radius), radius);
        }
    }
    return destination;
}

// The returned reference points into _graphs, so it holds only until another graph is added or the
// obstacles change.
const PathPlanner::CornerGraph& PathPlanner::GraphFor(float radius) {
    for (const CornerGraph& graph : _graphs) {
        if (graph.radius == radius) {
            return graph;
        }
    }
    CornerGraph graph;
    graph.radius = radius;
    for (const ObstacleRect& obstacle : _obstacles) {
        for (int index = 0; index < 4; ++index) {
            const Vector2 corner = obstacle.Corner(index, radius + CornerMargin);
            const bool free = std::none_of(_obstacles.begin(), _obstacles.end(),
                                           [&](const ObstacleRect& o) { return o.Contains(corner, radius); });
            if (free) {
                graph.corners.push_back(corner);
            }
        }
    }
    const std::size_t count = graph.corners.size();
    graph.links.assign(count * count, Unreachable);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            if (Clear(graph.corners[i], graph.corners[j], radius)) {
                const float length = Vector2::Distance(graph.corners[i], graph.corners[j]);
                graph.links[i * count + j] = length;
                graph.links[j * count + i] = length;
            }
        }
    }
    _graphs.push_back(std::move(graph));
    return _graphs.back();
}

// Shortest way over the corner graph: node 0 is the start, 1..n the corners, n + 1 the goal.
void PathPlanner::Plan(Vector2 from, Vector2 goal, float radius, std::vector<Vector2>& corners) {
    corners.clear();
    if (Clear(from, goal, radius)) {
        corners.push_back(goal);
        return;
    }
    const CornerGraph& graph = GraphFor(radius);
    const int n = static_cast<int>(graph.corners.size());
    const int goalNode = n + 1;
    auto point = [&](int node) { return node == 0 ? from : (node == goalNode ? goal : graph.corners[node - 1]); };
    auto link = [&](int a, int b) {
        // Corner nodes count from 1 but the table from 0: with n = 4, nodes 2 and 3 read links[1 *
        // 4 + 2], entry 6.
        if (a > 0 && a <= n && b > 0 && b <= n) {
            return graph.links[(a - 1) * n + (b - 1)];
        }
        if ((a == 0 && b == goalNode) || (a == goalNode && b == 0)) {
            return Unreachable; // known blocked
        }
        return Clear(point(a), point(b), radius) ? Vector2::Distance(point(a), point(b)) : Unreachable;
    };
    _distance.assign(n + 2, Unreachable);
    _previous.assign(n + 2, -1);
    _done.assign(n + 2, 0);
    _distance[0] = 0.0f;
    for (;;) {
        int nearest = -1;
        for (int node = 0; node <= goalNode; ++node) {
            if (!_done[node] && _distance[node] < Unreachable &&
                (nearest < 0 || _distance[node] < _distance[nearest])) {
                nearest = node;
            }
        }
        // No candidate means the goal cannot be reached. When the goal itself is nearest its
        // distance is final, as no link is negative.
        if (nearest < 0 || nearest == goalNode) {
            break;
        }
        _done[nearest] = 1;
        for (int node = 1; node <= goalNode; ++node) {
            if (_done[node]) {
                continue;
            }
            const float length = link(nearest, node);
            if (_distance[nearest] + length < _distance[node]) {
                _distance[node] = _distance[nearest] + length;
                _previous[node] = nearest;
            }
        }
    }
    if (_distance[goalNode] == Unreachable) {
        corners.push_back(goal);
        return;
    }
    // Walks back from the goal and stops before the start, which is not part of the way. Start,
    // corner 3, goal is gathered as goal, corner 3 and then reversed.
    for (int node = goalNode; node > 0; node = _previous[node]) {
        corners.push_back(point(node));
    }
    std::reverse(corners.begin(), corners.end());
}

} // namespace Engine
