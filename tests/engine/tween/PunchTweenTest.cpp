/*
 * Tests punch tweens, which knock a value away from its start and let it swing back with fading
 * strength. The fixture's setter stores the current value and appends it to a list, so the tests
 * can study the whole motion after running it. They check the exact return, the number and side of
 * the swings, and the refusal of bad settings.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using Engine::Ease;
using Engine::TweenManager;
using Engine::Vector3;

namespace {

// Records every value a punch hands to its setter.
class Punch : public ::testing::Test {
protected:
    Engine::TweenHandle Shake(Vector3 punch, float duration, int vibrato, float elasticity) {
        return manager.Punch([this] { return value; },
                             [this](Vector3 v) {
                                 value = v;
                                 seen.push_back(v);
                             },
                             punch, duration, vibrato, elasticity)
            .OnComplete([this] { ++completions; });
    }

    // Advances in equal frames until the time is covered, so the last one may run past it. Callers
    // ask for slightly more than the tween's duration to be sure that it finishes.
    void Run(float seconds, float frame) {
        for (float t = 0.0f; t < seconds; t += frame) {
            manager.Advance(frame, frame);
        }
    }

    TweenManager manager;
    const Vector3 start{0.3f, 1.7f, -2.1f}; // not round numbers: the return must be exact
    Vector3 value = start;
    std::vector<Vector3> seen;
    int completions = 0;
};

} // namespace

TEST_F(Punch, ReturnsExactlyToItsStart) {
    Shake({0.0f, -1.0f, 0.0f}, 0.2f, 10, 1.0f);
    Run(0.3f, 1.0f / 60.0f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), start);
    EXPECT_EQ(completions, 1);
    // Guards against a punch that never moves, which would also end on its start.
    const bool moved = std::any_of(seen.begin(), seen.end(), [this](Vector3 v) { return std::fabs(v.y - start.y) > 0.05f; });
    EXPECT_TRUE(moved);
}

TEST_F(Punch, ALongStepAlsoEndsOnTheStart) {
    Shake({1.0f, 2.0f, 3.0f}, 0.5f, 4, 0.5f);
    manager.Advance(0.1f, 0.1f);
    EXPECT_NE(value, start);
    // One step twenty times the tween's length must still write the start value and complete once.
    manager.Advance(10.0f, 10.0f);
    EXPECT_EQ(value, start);
    EXPECT_EQ(completions, 1);
}

TEST_F(Punch, VibratoCountsTheSwingsAndElasticityTheFarSide) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    for (const Case c : {Case{3, 1.0f}, Case{5, 1.0f}, Case{3, 0.0f}}) {
        // The cases share one manager and one list. Each run outlasts its tween, so no earlier
        // punch is still writing when the next begins.
        value = start;
        seen.clear();
        Shake({0.0f, 1.0f, 0.0f}, 1.0f, c.vibrato, c.elasticity).SetEase(Ease::Linear);
        // One-millisecond frames give about a thousand samples, enough to catch each swing and its
        // peak.
        Run(1.01f, 0.001f);
        int crossings = 0;
        int lastSide = 0; // side of the start the value was last clearly on
        float highest = 0.0f;
        float lowest = 0.0f;
        float firstHalfPeak = 0.0f;
        float secondHalfPeak = 0.0f;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const float offset = seen[i].y - start.y;
            highest = std::max(highest, offset);
            lowest = std::min(lowest, offset);
            // Frames are equal, so splitting the samples by index splits the motion roughly by
            // time.
            float& halfPeak = i < seen.size() / 2 ? firstHalfPeak : secondHalfPeak;
            halfPeak = std::max(halfPeak, std::fabs(offset));
            // Offsets within 0.0001 count as neither side, so rounding noise around the start
            // cannot add false crossings.
            const int side = offset > 1e-4f ? 1 : offset < -1e-4f ? -1 : 0;
            if (side != 0) {
                // The first side reached is not a crossing, as there is nothing to compare it
                // with.
                crossings += lastSide != 0 && side != lastSide ? 1 : 0;
                lastSide = side;
            }
        }
        EXPECT_GT(highest, 0.5f) << "vibrato " << c.vibrato;
        EXPECT_LT(secondHalfPeak, firstHalfPeak) << "the swings die down";
        if (c.elasticity > 0.0f) {
            // Each vibrato is a swing to both sides: 3 gives six swings with five changes of side
            // between them, and 5 gives nine.
            EXPECT_EQ(crossings, 2 * c.vibrato - 1) << "vibrato " << c.vibrato;
            EXPECT_LT(lowest, -0.3f);
        } else {
            // lowest begins at 0 and only falls, so equality means that no sample went below the
            // start.
            EXPECT_EQ(lowest, 0.0f) << "no swing past the start without elasticity";
        }
        EXPECT_EQ(seen.back(), start);
    }
}

TEST_F(Punch, BadSettingsAreRejected) {
    const auto getter = [this] { return value; };
    const auto setter = [this](Vector3 v) { value = v; };
    const Vector3 up{0.0f, 1.0f, 0.0f};
    EXPECT_THROW(manager.Punch(getter, setter, up, 0.2f, 0, 1.0f), std::invalid_argument);
    EXPECT_THROW(manager.Punch(getter, setter, up, 0.2f, 10, 1.5f), std::invalid_argument);
    EXPECT_THROW(manager.Punch(getter, setter, up, 0.2f, 10, -0.1f), std::invalid_argument);
    // NaN needs its own case, because it compares false with both limits and could slip through a
    // plain range test.
    EXPECT_THROW(manager.Punch(getter, setter, up, 0.2f, 10, std::numeric_limits<float>::quiet_NaN()),
                 std::invalid_argument);
    EXPECT_THROW(manager.Punch(getter, setter, up, -0.2f, 10, 1.0f), std::invalid_argument);
    EXPECT_THROW(manager.Punch(nullptr, setter, up, 0.2f, 10, 1.0f), std::invalid_argument);
    EXPECT_THROW(manager.Punch(getter, setter, {std::numeric_limits<float>::infinity(), 0.0f, 0.0f}, 0.2f, 10, 1.0f),
                 std::invalid_argument);
    EXPECT_EQ(manager.Count(), 0u);
}
