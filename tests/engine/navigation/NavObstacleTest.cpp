/*
 * Checks how NavObstacles shape the ways of agents and how agents are held outside them. Obstacles
 * are placed through NavigationScene, the agent is stepped, and its ground position is compared
 * with the obstacle's WorldRect grown by the agent's radius. The tests cover going round an end,
 * destinations inside an obstacle or walled in, agents that start inside one, and obstacles that
 * go away during a walk.
 */
#include "NavigationScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Engine::NavAgent;
using Engine::NavObstacle;
using Engine::ObstacleRect;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Drops the height: the world's z becomes the second coordinate, so y in an ObstacleRect's frame
// is depth, not height.
Vector2 Ground(Vector3 p) { return {p.x, p.z}; }
} // namespace

// One walk past the barricade, with its turn in degrees and the x that the start and the goal
// share.
struct DetourCase {
    float yaw;
    float startX;
    int endSide; // the end it should go round: the sign of x in the barricade's frame; 0 for either
};

// A barricade 6 wide and 1 deep across the way; the agent starts in front and is sent behind it.
TEST(NavObstacle, AgentsCannotWalkThroughABarricadeAndReachAPointBehindItByGoingRound) {
    for (const DetourCase c :
         {DetourCase{0, 0.5f, 1}, DetourCase{0, -0.5f, -1}, DetourCase{30, 0.0f, 0}, DetourCase{-20, 1.0f, 0}}) {
        NavigationScene navigation;
        NavObstacle& barricade = navigation.Obstacle("Barricade", {0, 0, 0}, {6, 2, 1}, c.yaw);
        NavAgent& agent = navigation.Agent("Zombie", {c.startX, 0, -6}, 4.0f);
        agent.stoppingDistance = 0.2f;
        const Vector3 goal{c.startX, 0, 6};
        agent.SetDestination(goal);
        const float straight = Vector3::Distance(NavigationScene::At(agent), goal);
        // The straight line is 12 long. With no turn and a start at x = 0.5, going by the widened
        // corners near x = 3.5 takes about 5.8 + 2 + 5.8 = 13.7.
        EXPECT_GT(agent.RemainingDistance(), straight + 0.5f) << "the way goes round";

        const ObstacleRect rect = barricade.WorldRect();
        int passedSide = 0;
        int steps = 0;
        for (; steps < 500 && agent.RemainingDistance() > agent.stoppingDistance + 1e-3f; ++steps) {
            navigation.Steps(1);
            const Vector2 at = Ground(NavigationScene::At(agent));
            // The margin is a hair less than the radius, since walking exactly along the widened
            // edge is allowed. Checking after each step catches an agent that cuts through and
            // comes out again.
            ASSERT_FALSE(rect.Contains(at, agent.radius - 1e-3f)) << "yaw " << c.yaw << ", step " << steps;
            const Vector2 local = rect.ToLocal(at);
            // Positions come in separate steps and would hardly ever hit zero exactly, so a band
            // 0.2 deep around the barricade's middle line tells which end is being passed.
            if (std::fabs(local.y) < 0.1f) {
                passedSide = local.x > 0 ? 1 : -1;
            }
        }
        EXPECT_LT(steps, 500) << "yaw " << c.yaw << ": arrived";
        EXPECT_LE(Vector3::Distance(NavigationScene::At(agent), goal), agent.stoppingDistance + 1e-3f);
        EXPECT_NE(passedSide, 0) << "yaw " << c.yaw << ": went past an end";
        // The turned barricades name no expected end; for them it is enough that an end was
        // passed.
        if (c.endSide != 0) {
            EXPECT_EQ(passedSide, c.endSide) << "yaw " << c.yaw << ": went round the nearer end";
        }
    }
}

TEST(NavObstacle, ADestinationInsideItMeansWalkingUpToItsNearestEdge) {
    NavigationScene navigation;
    navigation.Obstacle("Barricade", {0, 0, 0}, {4, 2, 1});
    NavAgent& agent = navigation.Agent("Zombie", {0, 0, -5});
    agent.SetDestination({0, 0, 0});
    // The goal becomes the nearest edge widened by the radius: 5 - 0.5 - 0.5 = 4 units away, at z
    // = -1.
    EXPECT_NEAR(agent.RemainingDistance(), 5.0f - 0.5f - agent.radius, 1e-4f);
    navigation.Steps(200);
    EXPECT_NEAR(agent.RemainingDistance(), 0.0f, 1e-3f);
    EXPECT_NEAR(NavigationScene::At(agent).z, -1.0f, 1e-3f) << "pressed against the front face";
}

TEST(NavObstacle, ADeactivatedOrDestroyedObstacleNoLongerBlocks) {
    for (const bool destroy : {false, true}) {
        NavigationScene navigation;
        NavObstacle& barricade = navigation.Obstacle("Barricade", {0, 0, 0}, {6, 2, 1});
        NavAgent& agent = navigation.Agent("Zombie", {0, 0, -6});
        agent.SetDestination({0, 0, 6});
        navigation.Steps(1);
        // After one step less than 12 units remain in a straight line, so more than 12 proves a
        // detour.
        EXPECT_GT(agent.RemainingDistance(), 12.0f);
        if (destroy) {
            navigation.scene->Destroy(barricade.Object());
            // A destroyed object is given a frame to go away, while a deactivated one must stop
            // counting at once.
            navigation.fixture.Frames(1);
        } else {
            barricade.Object().SetActive(false);
        }
        EXPECT_EQ(navigation.world->ObstacleCount(), 0u);
        const Vector3 at = NavigationScene::At(agent);
        // No new destination was set: the agent has to notice by itself that the obstacle is gone
        // and plan again.
        EXPECT_NEAR(agent.RemainingDistance(), Vector3::Distance(at, {0, 0, 6}), 1e-3f) << "straight now";
        navigation.Steps(300);
        EXPECT_NEAR(NavigationScene::At(agent).z, 6.0f, 1e-3f);
    }
}

// Widened by the radius, the barricade reaches 3.5 along x and 1 along z. From (1, -0.2) the front
// face is 0.8 away, the back 1.2 and the nearer end 2.5, so one step moves the agent to z = -1 and
// leaves x alone. It needs no destination for this.
TEST(NavObstacle, AnAgentPutInsideIsPushedOutAtTheNearestFace) {
    NavigationScene navigation;
    navigation.Obstacle("Barricade", {0, 0, 0}, {6, 2, 1});
    NavAgent& agent = navigation.Agent("Zombie", {1.0f, 0, -0.2f});
    navigation.Steps(1);
    EXPECT_NEAR(NavigationScene::At(agent).x, 1.0f, 1e-5f);
    EXPECT_NEAR(NavigationScene::At(agent).z, -1.0f, 1e-5f);
}

// With no way round (the destination is walled in), the agent presses against the wall it meets
// at a slant and slides along it to the point nearest the destination.
TEST(NavObstacle, WithNoWayRoundItSlidesAlongTheFaceItPressesOn) {
    NavigationScene navigation;
    std::vector<ObstacleRect> walls;
    // Each wall is 7 long and the walls overlap at the corners, so the ring has no gap.
    walls.push_back(navigation.Obstacle("South", {0, 0, -3}, {7, 1, 1}).WorldRect());
    walls.push_back(navigation.Obstacle("North", {0, 0, 3}, {7, 1, 1}).WorldRect());
    walls.push_back(navigation.Obstacle("East", {3, 0, 0}, {1, 1, 7}).WorldRect());
    walls.push_back(navigation.Obstacle("West", {-3, 0, 0}, {1, 1, 7}).WorldRect());
    NavAgent& agent = navigation.Agent("Zombie", {-2, 0, -8});
    agent.SetDestination({0, 0, 0});
    for (int step = 0; step < 400; ++step) {
        navigation.Steps(1);
        for (const ObstacleRect& wall : walls) {
            ASSERT_FALSE(wall.Contains(Ground(NavigationScene::At(agent)), agent.radius - 1e-3f)) << "step " << step;
        }
    }
    // The straight line from (-2, -8) to the centre meets the widened south wall at about x = -1,
    // and the rest is sliding. The last stretch along the face is held to a looser tolerance than
    // the distance from it.
    EXPECT_NEAR(NavigationScene::At(agent).x, 0.0f, 0.05f);
    EXPECT_NEAR(NavigationScene::At(agent).z, -3.5f - agent.radius, 1e-3f);
}

TEST(NavObstacle, ANegativeSizeIsAnErrorNamingTheObject) {
    NavigationScene navigation;
    Engine::SceneObject& object = navigation.scene->CreateObject("Barricade");
    // The size has to be wrong before the component is attached, because attaching is what checks
    // it. That is why a clone of a prepared obstacle is added here.
    NavObstacle obstacle;
    obstacle.size = {-1, 1, 1};
    try {
        object.AddComponent(obstacle.Clone());
        FAIL() << "a negative size was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Barricade"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("size.x"), std::string::npos) << error.what();
    }
}
