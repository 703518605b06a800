/*
 * Checks that agents keep apart by at least the sum of their radii, within a small tolerance.
 * Agents are sent to a shared point, sent onto a standing agent or spawned on one spot, stepped
 * until they settle, and then measured pair by pair. Obstacles play no part here.
 */
#include "NavigationScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Engine::NavAgent;
using Engine::Vector3;

namespace {
float GroundDistance(const NavAgent& a, const NavAgent& b) {
    const Vector3 d = NavigationScene::At(a) - NavigationScene::At(b);
    return std::sqrt(d.x * d.x + d.z * d.z);
}
} // namespace

// Unequal radii show that the gap is the sum of both, not twice one of them.
struct PairCase {
    float radiusA;
    float radiusB;
    float stoppingDistance;
};

TEST(Separation, TwoAgentsSentToTheSamePointDoNotEndUpOverlapping) {
    for (const PairCase c : {PairCase{0.5f, 0.5f, 0.0f}, PairCase{0.3f, 0.8f, 0.0f}, PairCase{0.5f, 0.5f, 0.4f}}) {
        NavigationScene navigation;
        NavAgent& a = navigation.Agent("A", {-5, 0, 0}, 4.0f, c.radiusA);
        NavAgent& b = navigation.Agent("B", {5, 0, 1}, 3.0f, c.radiusB);
        const Vector3 point{0, 0, 4};
        for (NavAgent* agent : {&a, &b}) {
            agent->stoppingDistance = c.stoppingDistance;
            agent->SetDestination(point);
        }
        navigation.Steps(300);
        EXPECT_GE(GroundDistance(a, b), c.radiusA + c.radiusB - 1e-3f) << c.radiusA << " and " << c.radiusB;
        // One agent may hold the point while the other has to stay a sum of radii away, so both
        // are allowed that much on top of the stopping distance: 1.05 in the first case.
        const float reach = c.radiusA + c.radiusB + c.stoppingDistance + 0.05f;
        EXPECT_LE(Vector3::Distance(NavigationScene::At(a), point), reach);
        EXPECT_LE(Vector3::Distance(NavigationScene::At(b), point), reach);
    }
}

TEST(Separation, AWalkingAgentGivesWayToAStandingOne) {
    NavigationScene navigation;
    NavAgent& standing = navigation.Agent("Soldier", {0, 0, 0});
    NavAgent& walker = navigation.Agent("Zombie", {0, 0, -6});
    // The walker is sent to the very centre of the standing agent, which it cannot reach. It ends
    // 0.5 + 0.5 = 1 away, and the other must not have moved at all.
    walker.SetDestination({0, 0, 0});
    navigation.Steps(200);
    EXPECT_EQ(NavigationScene::At(standing), Vector3{}) << "never pushed by one that walks";
    EXPECT_NEAR(GroundDistance(standing, walker), 1.0f, 1e-3f);
}

// Agents on exactly the same spot have no direction between them to move apart along, so this
// fails if separation relies on their offset alone. None of them has a destination.
TEST(Separation, AgentsSpawnedOnOneSpotMoveApart) {
    NavigationScene navigation;
    std::vector<NavAgent*> crowd;
    crowd.reserve(12);
    for (int i = 0; i < 12; ++i) {
        crowd.push_back(&navigation.Agent("A" + std::to_string(i), {0, 0, 0}));
    }
    navigation.Steps(150);
    // Starts above any distance expected here, so that the first pair replaces it.
    float closest = 100.0f;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            closest = std::min(closest, GroundDistance(*crowd[i], *crowd[j]));
        }
    }
    EXPECT_GE(closest, 1.0f - 0.02f);
}

TEST(Separation, ACrowdSentToOnePointPacksWithoutOverlapping) {
    NavigationScene navigation;
    std::vector<NavAgent*> crowd;
    for (int i = 0; i < 30; ++i) {
        // Nine turns of 0.7 are 6.3, just over a full circle, so agents nine apart in the list
        // start about 0.25 from each other. The crowd has to untangle as well as pack.
        const float angle = static_cast<float>(i) * 0.7f;
        NavAgent& agent =
            navigation.Agent("A" + std::to_string(i), {std::cos(angle) * 15.0f, 0, std::sin(angle) * 15.0f}, 3.0f);
        // Thirty agents cannot all come within 0.5 of the point, so many keep pressing inwards;
        // the tolerance below is looser for that reason.
        agent.stoppingDistance = 0.5f;
        agent.SetDestination({0, 0, 0});
        crowd.push_back(&agent);
    }
    navigation.Steps(600);
    float closest = 100.0f;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            closest = std::min(closest, GroundDistance(*crowd[i], *crowd[j]));
        }
    }
    EXPECT_GE(closest, 1.0f - 0.05f);
}
