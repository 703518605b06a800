/*
 * Checks the planning geometry by itself on the ground plane, without a scene or agents.
 * ObstacleRect answers whether a segment runs through a rectangle widened by a radius. PathPlanner
 * uses a set of such rectangles to plan corners, to move a destination out of an obstacle and to
 * push a point out. The expected numbers follow from the half extents plus the radius, for example
 * 2 + 0.5 = 2.5 at the end of a wall.
 */
#include "engine/navigation/PathPlanner.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::ObstacleRect;
using Engine::PathPlanner;
using Engine::Vector2;

namespace {

// Takes half extents and a turn in degrees. The sine is negated because the second coordinate
// stands for the world's z, and a positive turn about the upright axis swings x towards negative
// z.
ObstacleRect Rect(Vector2 center, Vector2 half, float yawDegrees = 0.0f) {
    const float radians = yawDegrees * 3.14159265f / 180.0f;
    return {center, half, {std::cos(radians), -std::sin(radians)}};
}

// The corner list leaves out the start, so it is passed separately and moved along as each leg is
// added.
float Length(Vector2 from, const std::vector<Vector2>& corners) {
    float length = 0.0f;
    for (const Vector2 corner : corners) {
        length += Vector2::Distance(from, corner);
        from = corner;
    }
    return length;
}

// True when no leg of the way runs through any obstacle.
bool WayIsClear(const PathPlanner& planner, Vector2 from, const std::vector<Vector2>& corners, float radius) {
    for (const Vector2 corner : corners) {
        if (!planner.Clear(from, corner, radius)) {
            return false;
        }
        from = corner;
    }
    return true;
}

} // namespace

// A segment from a to b and whether the widened rectangle should block it.
struct BlockCase {
    const char* name;
    Vector2 a;
    Vector2 b;
    bool blocked;
};

TEST(ObstacleRect, ASegmentIsBlockedOnlyWhenItRunsThroughTheInside) {
    // Widened by 0.5 the wall reaches 2.5 along x and 1 along y. A segment at x = 2.6 therefore
    // passes, and one lying on y = -1 touches the edge without being blocked. Ways that hug an
    // obstacle depend on that.
    const ObstacleRect wall = Rect({0, 0}, {2, 0.5f});
    const ObstacleRect turned = Rect({0, 0}, {1, 1}, 45.0f);
    const float r = 0.5f;
    const BlockCase straight[] = {
        {"through the middle", {0, -3}, {0, 3}, true},        {"past the end", {2.6f, -3}, {2.6f, 3}, false},
        {"along the widened edge", {-4, -1}, {4, -1}, false}, {"from the edge outwards", {0, -1}, {0, -4}, false},
        {"from the edge inwards", {0, -1}, {0, 0}, true},     {"stopping short", {0, -3}, {0, -1.1f}, false},
    };
    for (const BlockCase& c : straight) {
        EXPECT_EQ(wall.Blocks(c.a, c.b, r), c.blocked) << c.name;
        // The answer must not depend on the direction of travel.
        EXPECT_EQ(wall.Blocks(c.b, c.a, r), c.blocked) << c.name << " (reversed)";
    }
    // Turned 45 degrees its widened corner reaches sqrt(2) * 1.5 along the axes.
    EXPECT_TRUE(turned.Blocks({-4, 2.0f}, {4, 2.0f}, r));
    // The corner reaches about 2.12, so a line at 2.0 clips it and one at 2.2 misses.
    EXPECT_FALSE(turned.Blocks({-4, 2.2f}, {4, 2.2f}, r));
}

TEST(PathPlanner, GoesStraightWhenNothingStandsBetween) {
    PathPlanner planner;
    planner.SetObstacles({Rect({10, 0}, {1, 1})});
    std::vector<Vector2> corners;
    planner.Plan({0, -5}, {0, 5}, 0.5f, corners);
    EXPECT_EQ(corners, (std::vector<Vector2>{{0, 5}}));
}

TEST(PathPlanner, GoesRoundTheNearerEndOfAWall) {
    PathPlanner planner;
    planner.SetObstacles({Rect({0, 0}, {2, 0.5f})});
    const float r = 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        std::vector<Vector2> corners;
        const Vector2 from{0.4f * side, -5};
        const Vector2 goal{0.4f * side, 5};
        planner.Plan(from, goal, r, corners);
        ASSERT_EQ(corners.size(), 3u) << "two corners, then the goal";
        EXPECT_EQ(corners.back(), goal);
        // Corners lie slightly beyond the widened rectangle, by CornerMargin, on the side where
        // the walk starts.
        const float cornerX = 2.0f + r + PathPlanner::CornerMargin;
        EXPECT_NEAR(corners[0].x, cornerX * side, 1e-4f);
        EXPECT_NEAR(corners[1].x, cornerX * side, 1e-4f);
        EXPECT_TRUE(WayIsClear(planner, from, corners, r));
        // Start and goal mirror each other across the wall, so the first and last legs are equally
        // long.
        const float expected = 2.0f * Vector2::Distance(from, corners[0]) + Vector2::Distance(corners[0], corners[1]);
        EXPECT_NEAR(Length(from, corners), expected, 1e-3f);
    }
}

TEST(PathPlanner, TakesAGapWideEnoughAndGoesRoundOneTooNarrow) {
    const float r = 0.5f;
    for (const float gap : {1.2f, 0.8f}) {
        PathPlanner planner;
        // Two walls end to end along x, `gap` apart.
        const float halfLength = 3.0f;
        // Puts the inner ends gap / 2 from the middle: for a gap of 1.2 the centres are at 3.6 and
        // the walls end at 0.6.
        const float offset = halfLength + gap / 2.0f;
        planner.SetObstacles({Rect({-offset, 0}, {halfLength, 0.5f}), Rect({offset, 0}, {halfLength, 0.5f})});
        std::vector<Vector2> corners;
        planner.Plan({0, -5}, {0, 5}, r, corners);
        EXPECT_TRUE(WayIsClear(planner, {0, -5}, corners, r)) << "gap " << gap;
        // An agent of radius 0.5 needs more than 1.0, so 1.2 lets it through and 0.8 does not.
        const bool fits = gap > 2.0f * r;
        if (fits) {
            EXPECT_EQ(corners.size(), 1u) << "straight through the gap";
        } else {
            // Reaching a far end at 6.4 and coming back takes at least 2 * 6.4 = 12.8 sideways,
            // which rules out slipping between the two widened walls.
            EXPECT_GT(Length({0, -5}, corners), 2.0f * (2.0f * halfLength + gap / 2.0f)) << "round the far ends";
        }
    }
}

TEST(PathPlanner, ADestinationInsideAnObstacleBecomesItsEdgeNearestTheAgent) {
    PathPlanner planner;
    planner.SetObstacles({Rect({0, 0}, {2, 0.5f})});
    const float r = 0.5f;
    const Vector2 front = planner.Goal({0, 0}, {0, -6}, r);
    EXPECT_NEAR(front.x, 0.0f, 1e-5f);
    EXPECT_NEAR(front.y, -1.0f, 1e-5f);
    // The edge point depends on where the agent stands, not on the destination: seen from (4, 3),
    // the nearest point of the widened wall is its corner (2.5, 1).
    const Vector2 behindAside = planner.Goal({0, 0}, {4, 3}, r);
    EXPECT_NEAR(behindAside.x, 2.5f, 1e-5f);
    EXPECT_NEAR(behindAside.y, 1.0f, 1e-5f);
    EXPECT_EQ(planner.Goal({0, 5}, {0, -6}, r), (Vector2{0, 5})) << "outside, a destination stays as it is";
}

TEST(PathPlanner, AGoalWithNoWayInIsHeadedForStraight) {
    PathPlanner planner;
    // A closed ring of four walls around the goal.
    planner.SetObstacles({Rect({0, 3}, {3.5f, 0.5f}), Rect({0, -3}, {3.5f, 0.5f}), Rect({3, 0}, {0.5f, 3.5f}),
                          Rect({-3, 0}, {0.5f, 3.5f})});
    std::vector<Vector2> corners;
    planner.Plan({0, -10}, {0, 0}, 0.5f, corners);
    // With no clear way the plan is the bare goal, even though that leg crosses a wall. A caller
    // must not take a plan as proof of a clear way and has to keep the agent out of obstacles
    // itself.
    EXPECT_EQ(corners, (std::vector<Vector2>{{0, 0}}));
}

TEST(PathPlanner, KeepOutMovesAPointToTheNearestEdge) {
    PathPlanner planner;
    planner.SetObstacles({Rect({0, 0}, {2, 0.5f}, 90.0f)});
    // The turned wall, widened, reaches 1 along x and 2.5 along y. From (0.2, 1.5) the side at x =
    // 1 is 0.8 away and the end at y = 2.5 is 1.0 away, so the side wins.
    const Vector2 out = planner.KeepOut({0.2f, 1.5f}, 0.5f);
    EXPECT_NEAR(out.x, 1.0f, 1e-5f) << "turned upright the wall runs along z; x is its short side";
    EXPECT_NEAR(out.y, 1.5f, 1e-5f);
    EXPECT_EQ(planner.KeepOut({3, 3}, 0.5f), (Vector2{3, 3}));
}
