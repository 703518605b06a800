/*
 * Checks how a NavAgent moves over ground that holds no obstacles. The tests build a fresh
 * NavigationScene, place an agent, give it a destination and read back its position, velocity and
 * remaining distance. Time advances mainly through Steps, which runs the navigation world by
 * itself, while the last test goes through the fixture's frame driver. Together they separate what
 * discards the way (ResetPath, or being a fresh copy) from what merely interrupts it (stopping,
 * warping, deactivating).
 */
#include "NavigationScene.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::NavAgent;
using Engine::Vector3;

struct ArrivalCase {
    float distance;
    float speed;
    float stoppingDistance;
    float acceleration;
};

// Walking straight from rest to rest: never faster than the distance over the speed, and slower
// by at most the time it takes to reach full speed (half of it speeding up, half braking).
TEST(NavAgent, ArrivesInAboutTheDistanceOverTheSpeedAndStopsWithinItsStoppingDistance) {
    // The last case is too short to reach full speed: speeding up to 5 and braking again at 40
    // would take 5 * 5 / 40 = 0.625 units, and there are 0.5.
    const ArrivalCase cases[] = {
        {20, 10, 1, 40}, {20, 10, 0, 40}, {6, 3.5f, 1.5f, 40}, {20, 10, 1, 8}, {0.5f, 5, 0, 40}};
    const float step = Engine::Time::FixedDeltaTime;
    for (const ArrivalCase& c : cases) {
        NavigationScene navigation;
        NavAgent& agent = navigation.Agent("Walker", {0, 0, 0}, c.speed);
        agent.stoppingDistance = c.stoppingDistance;
        agent.acceleration = c.acceleration;
        agent.SetDestination({0, 0, c.distance});
        EXPECT_NEAR(agent.RemainingDistance(), c.distance, 1e-4f) << "known before the first step";

        int steps = 0;
        float farthest = 0.0f;
        // Remaining distance is measured to the destination itself, not to the stopping point, so
        // the walk is over once it has fallen to stoppingDistance. The cap of 1000 steps ends the
        // loop for an agent that does not arrive.
        while (agent.RemainingDistance() > c.stoppingDistance + 1e-4f && steps < 1000) {
            navigation.Steps(1);
            ++steps;
            farthest = std::max(farthest, NavigationScene::At(agent).z);
        }
        const float seconds = static_cast<float>(steps) * step;
        const float fastest = (c.distance - c.stoppingDistance) / c.speed;
        // For 20 units at speed 10 and acceleration 40 this is min(0.25, 1.41) = 0.25 s. The
        // second term is the whole time of a walk that speeds up over half the distance and brakes
        // over the other half.
        const float rampTime = std::min(c.speed / c.acceleration, 2.0f * std::sqrt(c.distance / c.acceleration));
        const std::string label = "distance " + std::to_string(c.distance) + ", speed " + std::to_string(c.speed) +
                                  ", stopping " + std::to_string(c.stoppingDistance) + ", acceleration " +
                                  std::to_string(c.acceleration);
        // Time is counted in whole steps, so both bounds leave room for rounding: one step below
        // and two above.
        EXPECT_GE(seconds, fastest - step) << label;
        EXPECT_LE(seconds, fastest + rampTime + 2.0f * step) << label;
        // The loop may end while the agent is within the tolerance but still moving, so it gets
        // one more step to come to rest.
        navigation.Steps(1);
        EXPECT_EQ(agent.Velocity(), Vector3{}) << label << ": at rest once arrived";
        EXPECT_GE(agent.RemainingDistance(), c.stoppingDistance - 1e-3f)
            << label << ": braked at its stopping distance";

        navigation.Steps(50);
        // Fifty further steps show that it does not drift: for distance 20 and stopping distance 1
        // it stays at z = 19.
        EXPECT_NEAR(NavigationScene::At(agent).z, c.distance - c.stoppingDistance, 1e-3f) << label;
        EXPECT_LE(farthest, c.distance - c.stoppingDistance + 1e-4f) << label << ": never beyond the stop";
        EXPECT_TRUE(agent.HasPath()) << "arriving keeps the way";
    }
}

TEST(NavAgent, WalksAtItsSpeedTowardsTheDestinationAndFacesThatWay) {
    NavigationScene navigation;
    NavAgent& agent = navigation.Agent("Walker", {0, 0, 0}, 4.0f);
    agent.SetDestination({30, 0, 0});
    // The destination is far enough away that braking has not begun after 25 steps, yet there is
    // time to reach full speed and finish turning.
    navigation.Steps(25);
    EXPECT_NEAR(agent.Velocity().x, 4.0f, 1e-4f);
    EXPECT_NEAR(agent.Velocity().z, 0.0f, 1e-4f);
    const Vector3 forward = agent.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
}

// The destination is 3 across, 4 along and well above the agent. A remaining distance of 5 (the
// 3-4-5 triangle) proves that height is left out, and y must still be 0.75 at the end.
TEST(NavAgent, KeepsItsHeightAndMeasuresOnTheGround) {
    NavigationScene navigation;
    NavAgent& agent = navigation.Agent("Walker", {0, 0.75f, 0}, 5.0f);
    agent.SetDestination({3, 10, 4});
    EXPECT_NEAR(agent.RemainingDistance(), 5.0f, 1e-4f);
    navigation.Steps(100);
    EXPECT_NEAR(NavigationScene::At(agent).x, 3.0f, 1e-3f);
    EXPECT_NEAR(NavigationScene::At(agent).y, 0.75f, 1e-6f);
    EXPECT_NEAR(NavigationScene::At(agent).z, 4.0f, 1e-3f);
}

TEST(NavAgent, AStoppedAgentStandsStillAndKeepsItsWay) {
    NavigationScene navigation;
    NavAgent& agent = navigation.Agent("Walker", {0, 0, 0}, 5.0f);
    agent.SetDestination({0, 0, 10});
    navigation.Steps(20);
    const Vector3 where = NavigationScene::At(agent);
    agent.SetStopped(true);
    EXPECT_TRUE(agent.IsStopped());
    // Stopping clears the velocity at once, without waiting for a step.
    EXPECT_EQ(agent.Velocity(), Vector3{});
    navigation.Steps(20);
    // An exact comparison, because a stopped agent must not coast at all.
    EXPECT_EQ(NavigationScene::At(agent), where);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), 10.0f - where.z, 1e-4f);
    agent.SetStopped(false);
    navigation.Steps(1);
    EXPECT_GT(NavigationScene::At(agent).z, where.z);
}

TEST(NavAgent, ClearingThePathLeavesItStandingWithNothingRemaining) {
    NavigationScene navigation;
    NavAgent& agent = navigation.Agent("Walker", {0, 0, 0}, 5.0f);
    EXPECT_FALSE(agent.HasPath());
    // Zero remaining distance also means "no way", so a caller that wants to know whether an agent
    // has arrived must ask HasPath as well.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    agent.SetDestination({0, 0, 10});
    navigation.Steps(10);
    agent.ResetPath();
    // Read after the reset and before the next steps, so that any leftover movement would show.
    const Vector3 where = NavigationScene::At(agent);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_TRUE(agent.PathCorners().empty());
    navigation.Steps(10);
    EXPECT_EQ(NavigationScene::At(agent), where);
    EXPECT_EQ(agent.Velocity(), Vector3{});
}

// Zero is a valid speed, unlike a negative one: the agent accepts a destination and plans its way
// without moving.
TEST(NavAgent, AtSpeedZeroItStandsButStillMeasuresItsWay) {
    NavigationScene navigation;
    NavAgent& agent = navigation.Agent("Sheltered", {0, 0, 0}, 0.0f);
    agent.SetDestination({0, 0, 3});
    navigation.Steps(20);
    EXPECT_EQ(NavigationScene::At(agent), Vector3{});
    EXPECT_NEAR(agent.RemainingDistance(), 3.0f, 1e-4f);
}

TEST(NavAgent, FollowsADestinationThatMovesEveryFrame) {
    NavigationScene navigation;
    NavAgent& chaser = navigation.Agent("Chaser", {0, 0, 0}, 5.0f);
    chaser.stoppingDistance = 1.0f;
    Vector3 target{0, 0, 10};
    for (int step = 0; step < 200; ++step) {
        target.x = std::sin(static_cast<float>(step) * 0.01f) * 2.0f; // 1 unit per second at most
        // Setting a destination on each step must not throw away the speed gained so far, or the
        // chaser would never catch up.
        chaser.SetDestination(target);
        navigation.Steps(1);
    }
    // The target still moves between steps, so the chaser may trail its stopping distance by a
    // little.
    EXPECT_LE(chaser.RemainingDistance(), 1.0f + 0.1f);
    EXPECT_NEAR(chaser.Destination().x, target.x, 1e-6f);
}

TEST(NavAgent, WarpPutsItThereAtOnceAndWalksOnFromThere) {
    NavigationScene navigation;
    NavAgent& agent = navigation.Agent("Walker", {0, 0, 0}, 5.0f);
    agent.SetDestination({0, 0, 10});
    navigation.Steps(10);
    agent.Warp({6, 0, 10});
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(NavigationScene::At(agent), (Vector3{6, 0, 10}));
    EXPECT_EQ(agent.Velocity(), Vector3{});
    // The destination outlives the warp and the way is measured again from the new place without a
    // step: from x = 6 to x = 0.
    EXPECT_NEAR(agent.RemainingDistance(), 6.0f, 1e-4f);
    navigation.Steps(100);
    EXPECT_NEAR(NavigationScene::At(agent).x, 0.0f, 1e-3f);
}

TEST(NavAgent, ACopyTakesTheSettingsButNotTheWay) {
    NavigationScene navigation;
    NavAgent& original = navigation.Agent("Original", {0, 0, 0}, 7.0f);
    original.stoppingDistance = 2.0f;
    original.SetDestination({0, 0, 10});
    // Copies the object while the original has a way. The copy joins the navigation world as a
    // second agent but starts without a destination.
    Engine::SceneObject& copy = navigation.scene->Instantiate(original.Object());
    NavAgent* copied = copy.GetComponent<NavAgent>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->speed, 7.0f);
    EXPECT_EQ(copied->stoppingDistance, 2.0f);
    EXPECT_FALSE(copied->HasPath());
    EXPECT_EQ(navigation.world->AgentCount(), 2u);
}

// Pairs a setting's name, which the error message must contain, with a function that puts a bad
// value into it.
struct BadSetting {
    const char* field;
    void (*spoil)(NavAgent&);
};

// The settings are plain fields, so a bad value goes unnoticed when assigned and is reported by
// the next step. NAN is among the cases because it compares false with everything and would slip
// past a simple "less than zero" test.
TEST(NavAgent, ASettingOutOfRangeIsAnErrorNamingTheObjectAndTheSetting) {
    const BadSetting cases[] = {
        {"speed", [](NavAgent& a) { a.speed = -1.0f; }},
        {"stoppingDistance", [](NavAgent& a) { a.stoppingDistance = -0.5f; }},
        {"radius", [](NavAgent& a) { a.radius = NAN; }},
        {"acceleration", [](NavAgent& a) { a.acceleration = 0.0f; }},
    };
    for (const BadSetting& c : cases) {
        NavigationScene navigation;
        NavAgent& agent = navigation.Agent("Zombie", {0, 0, 0});
        c.spoil(agent);
        try {
            navigation.Steps(1);
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Zombie"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
    NavigationScene navigation;
    // A destination goes through a method, so a coordinate that is not finite is refused right
    // there, with no step needed.
    EXPECT_THROW(navigation.Agent("Zombie", {0, 0, 0}).SetDestination({INFINITY, 0, 0}), std::invalid_argument);
}

TEST(NavAgent, TheFrameDrivesItAndADeactivatedAgentStops) {
    NavigationScene navigation;
    NavAgent& agent = navigation.Agent("Walker", {0, 0, 0}, 2.0f);
    agent.SetDestination({0, 0, 100});
    navigation.fixture.driver.RunSeconds(1.0f);
    // The wide tolerance covers the time spent speeding up and how fixed steps fall within the
    // frames.
    EXPECT_NEAR(NavigationScene::At(agent).z, 2.0f, 0.2f);
    agent.Object().SetActive(false);
    const Vector3 where = NavigationScene::At(agent);
    navigation.fixture.driver.RunSeconds(1.0f);
    EXPECT_EQ(NavigationScene::At(agent), where);
    // Deactivating takes the agent out of the world's count at once; activating it again brings it
    // back with its destination intact.
    EXPECT_EQ(navigation.world->AgentCount(), 0u);
    agent.Object().SetActive(true);
    navigation.fixture.driver.RunSeconds(0.5f);
    EXPECT_GT(NavigationScene::At(agent).z, where.z) << "it walks on to the destination it kept";
}
