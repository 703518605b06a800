/*
 * Tests tweens that move a value along a path of waypoints, and the curve class that measures such
 * paths. The PathMove fixture lets a tween read and write its own position, and the tests advance
 * the manager by hand and look at where the position ends up. Progress means distance travelled,
 * not waypoints passed, so expected positions follow from path lengths. Waypoints and end points
 * are often compared exactly, other positions within a tolerance.
 */
#include "engine/tween/PathCurve.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using Engine::Ease;
using Engine::LoopType;
using Engine::PathCurve;
using Engine::PathType;
using Engine::TweenHandle;
using Engine::TweenManager;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PathMove : public ::testing::Test {
protected:
    // Returns the handle so a test can chain an ease or loops. Without SetEase the manager's
    // default applies, which is not linear.
    TweenHandle Follow(std::vector<Vector3> waypoints, float duration, PathType type, int resolution = 10) {
        return manager.Path([this] { return position; }, [this](Vector3 v) { position = v; }, std::move(waypoints),
                            duration, type, resolution)
            .OnComplete([this] { ++completions; });
    }

    TweenManager manager;
    Vector3 position;
    int completions = 0;
};

// A lobbed throw: the start, a high point midway, the ground point.
const Vector3 Thrower{-3.0f, 0.5f, 2.0f};
const Vector3 Apex{0.0f, 4.0f, 2.0f};
const Vector3 Ground{3.0f, 0.5f, 2.0f};

} // namespace

TEST_F(PathMove, CatmullRomPassesTheMiddleWaypointHalfWayAndEndsOnTheLast) {
    position = Thrower;
    Follow({Thrower, Apex, Ground}, 2.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    manager.Advance(1.0f, 1.0f); // both halves are mirror images, so of equal length
    ExpectNear(position, Apex);
    manager.Advance(0.5f, 0.5f);
    EXPECT_GT(position.y, Ground.y);
    EXPECT_GT(position.x, Apex.x);
    manager.Advance(0.5f, 0.5f);
    // Exact equality: the end must be the waypoint itself, not a sum of rounded steps.
    EXPECT_EQ(position, Ground);
    EXPECT_EQ(completions, 1);
}

TEST_F(PathMove, TheEaseAppliesToTheDistanceAlongTheWholePath) {
    position = Thrower;
    Follow({Thrower, Apex, Ground}, 2.0f, PathType::CatmullRom);
    // The default ease is half way when 1 - (1 - t)^2 = 0.5.
    const float halfWay = 2.0f * (1.0f - std::sqrt(0.5f));
    // Half the distance is reached after 2 * (1 - 0.7071), about 0.586 of the 2 seconds, well
    // before half the time.
    manager.Advance(halfWay, halfWay);
    ExpectNear(position, Apex);
    // Steps far beyond the end, which must still stop on the last waypoint.
    manager.Advance(5.0f, 5.0f);
    EXPECT_EQ(position, Ground);
}

TEST_F(PathMove, StartsFromTheCurrentValueWhenTheFirstWaypointIsElsewhere) {
    position = {0.0f, 0.0f, 0.0f};
    // The current position is not the first waypoint, so a leading stretch is added: 3 units to
    // the corner and 1 up, 4 in all. Over 4 seconds with a linear ease that is one unit per
    // second.
    Follow({{3.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 0.0f}}, 4.0f, PathType::Linear).SetEase(Ease::Linear);
    // A step of zero time must leave the position at the start instead of jumping to the first
    // waypoint.
    manager.Advance(0.0f, 0.0f);
    EXPECT_EQ(position, Vector3(0.0f, 0.0f, 0.0f));
    manager.Advance(2.0f, 2.0f); // half of the length 4
    ExpectNear(position, {2.0f, 0.0f, 0.0f});
    manager.Advance(1.0f, 1.0f); // three quarters: the corner
    ExpectNear(position, {3.0f, 0.0f, 0.0f});
    manager.Advance(1.0f, 1.0f);
    EXPECT_EQ(position, Vector3(3.0f, 1.0f, 0.0f));
}

TEST_F(PathMove, YoyoBringsThePathBackExactlyToItsStart) {
    position = Thrower;
    // Thrower is left out of the list, so the start comes from the current position. Two loops of
    // one second go out and back, 2 seconds in all.
    Follow({Apex, Ground}, 1.0f, PathType::CatmullRom).SetLoops(2, LoopType::Yoyo);
    // Half way through the return trip.
    manager.Advance(1.5f, 1.5f);
    EXPECT_NE(position, Thrower);
    manager.Advance(1.0f, 1.0f);
    EXPECT_EQ(position, Thrower);
    // Completion is reported once after both loops, not once per loop.
    EXPECT_EQ(completions, 1);
}

TEST(PathCurve, WaypointsLieAtTheirOwnDistancesAndTheCurveIsEvenlyPaced) {
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 2, 0}, {5, 2, 1}, {6, -1, 1}};
    const PathCurve curve(points, PathType::CatmullRom, 50);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(curve.PointAtDistance(curve.DistanceAtPoint(i)), points[i]) << "waypoint " << i;
    }
    // A curve through the points cannot be shorter than the straight lines joining them; the small
    // slack allows for rounding.
    EXPECT_GT(curve.Length(), Vector3::Distance(points[0], points[1]) + Vector3::Distance(points[1], points[2]) +
                                  Vector3::Distance(points[2], points[3]) - 1e-3f);
    // Equal steps of distance are equal steps in space, whatever the curve's parameter does.
    const int steps = 40;
    const float step = curve.Length() / steps;
    for (int k = 0; k < steps; ++k) {
        // This measures the straight gap between two points, which is slightly shorter than the
        // arc where the curve bends, hence the 3% tolerance below.
        const float apart = Vector3::Distance(curve.PointAtDistance(step * static_cast<float>(k)),
                                              curve.PointAtDistance(step * static_cast<float>(k + 1)));
        EXPECT_NEAR(apart, step, step * 0.03f) << "step " << k;
    }
}

TEST(PathCurve, LinearCurveIsTheStraightLinesBetweenItsPoints) {
    const PathCurve curve({{0, 0, 0}, {0, 0, 2}, {3, 0, 2}}, PathType::Linear, 1);
    // 2 units along z plus 3 along x.
    EXPECT_FLOAT_EQ(curve.Length(), 5.0f);
    ExpectNear(curve.PointAtDistance(1.0f), {0, 0, 1});
    // Distance 4 uses up the first stretch of 2 and goes 2 into the second, giving x = 2.
    ExpectNear(curve.PointAtDistance(4.0f), {2, 0, 2});
    // Distances before the start or past the end are clamped to the end points.
    EXPECT_EQ(curve.PointAtDistance(-1.0f), Vector3(0, 0, 0));
    EXPECT_EQ(curve.PointAtDistance(9.0f), Vector3(3, 0, 2));
}

TEST_F(PathMove, BadPathsAreRejected) {
    const auto getter = [this] { return position; };
    const auto setter = [this](Vector3 v) { position = v; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(manager.Path(getter, setter, {}, 1.0f), std::invalid_argument);
    EXPECT_THROW(manager.Path(getter, setter, {Apex}, 1.0f, PathType::CatmullRom, 0), std::invalid_argument);
    EXPECT_THROW(manager.Path(getter, setter, {Apex, {nan, 0.0f, 0.0f}}, 1.0f), std::invalid_argument);
    EXPECT_THROW(manager.Path(getter, setter, {Apex}, 1.0f, static_cast<PathType>(7)), std::invalid_argument);
    EXPECT_THROW(manager.Path(getter, nullptr, {Apex}, 1.0f), std::invalid_argument);
    EXPECT_THROW(manager.Path(getter, setter, {Apex}, -1.0f), std::invalid_argument);
    // A rejected call must not leave a tween behind in the manager.
    EXPECT_EQ(manager.Count(), 0u);
}
