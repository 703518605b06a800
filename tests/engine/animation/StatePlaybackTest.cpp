/*
 * Checks how StatePlayback moves through a state's clip and which events fire on the way. Start
 * begins a run; Advance adds a step in seconds and hands the events it crosses to a callback,
 * whose result tells whether to go on. The states are built by hand without a graph, and Counts
 * records the calls, so the tests can compare totals, order and the normalized time, which counts
 * cycles and does not wrap.
 */
#include "AnimationFixture.h"

#include "engine/animation/StatePlayback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::AnimationEvent;
using Engine::AnimatorGraph;
using Engine::StatePlayback;

namespace {

// A 0.5 s clip with an event at its start, one in the middle and one at its very end. Steps are
// multiples of 1/8 s so that the sums are exact.
AnimatorGraph::State MakeState(bool loop) {
    AnimatorGraph::State state;
    state.name = "Attack";
    state.clip = MakeClip("AttackClip", 0.5f, loop, {{0.0f, "Start"}, {0.3f, "Strike"}, {0.5f, "End"}});
    state.events = state.clip->events;
    return state;
}

struct Counts {
    int start = 0;
    int strike = 0;
    int end = 0;
    std::vector<std::string> order;

    bool Fire(const AnimationEvent& event) {
        // The order is kept beside the counts; a method other than "Start" or "Strike" counts as
        // an end.
        order.push_back(event.method);
        (event.method == "Start" ? start : event.method == "Strike" ? strike : end)++;
        return true;
    }
};

} // namespace

TEST(StatePlayback, LoopingClipFiresEachEventOncePerCycleWhateverTheStep) {
    struct Case {
        float step;
        int steps;
        int start, strike, end;
        float normalized;
    };
    // In 1.25 s, Start fires at 0, 0.5 and 1.0, Strike at 0.3 and 0.8, and End at 0.5 and 1.0. A
    // step that lands on the wrap fires both the End of one cycle and the Start of the next, so
    // three full cycles give four starts.
    const Case cases[] = {
        {0.0f, 1, 1, 0, 0, 0.0f},    // a state fires its time-0 events when it starts
        {0.125f, 10, 3, 2, 2, 2.5f}, // 1.25 s in small steps
        {0.5f, 3, 4, 3, 3, 3.0f},    // steps of exactly one cycle
        {2.0f, 1, 5, 4, 4, 4.0f},    // four cycles in one step
        {0.375f, 4, 4, 3, 3, 3.0f},  // steps that straddle the wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps of " << c.step);
        const AnimatorGraph::State state = MakeState(true);
        StatePlayback playback;
        playback.Start(0);
        Counts counts;
        for (int i = 0; i < c.steps; ++i) {
            EXPECT_TRUE(playback.Advance(state, c.step, [&](const AnimationEvent& e) { return counts.Fire(e); }));
        }
        EXPECT_EQ(counts.start, c.start);
        EXPECT_EQ(counts.strike, c.strike);
        EXPECT_EQ(counts.end, c.end);
        EXPECT_FLOAT_EQ(playback.NormalizedTime(state), c.normalized);
    }
}

TEST(StatePlayback, EventsOfALongStepFireInClipOrderCycleAfterCycle) {
    const AnimatorGraph::State state = MakeState(true);
    StatePlayback playback;
    playback.Start(0);
    Counts counts;
    playback.Advance(state, 1.0f, [&](const AnimationEvent& e) { return counts.Fire(e); });
    // 1 s is two full cycles plus the moment the third begins, hence the last "Start".
    EXPECT_EQ(counts.order, (std::vector<std::string>{"Start", "Strike", "End", "Start", "Strike", "End", "Start"}));
}

TEST(StatePlayback, ClipThatDoesNotLoopFiresOnceAndHoldsItsEnd) {
    const AnimatorGraph::State state = MakeState(false);
    StatePlayback playback;
    playback.Start(0);
    Counts counts;
    for (int i = 0; i < 10; ++i) {
        playback.Advance(state, 0.125f, [&](const AnimationEvent& e) { return counts.Fire(e); });
    }
    EXPECT_EQ(counts.order, (std::vector<std::string>{"Start", "Strike", "End"}));
    // After 1.25 s the clip time stays at 0.5, while the normalized time goes on to 1.25 / 0.5 =
    // 2.5.
    EXPECT_FLOAT_EQ(playback.ClipTime(state), 0.5f);
    EXPECT_FLOAT_EQ(playback.NormalizedTime(state), 2.5f) << "past 1 once finished";
}

TEST(StatePlayback, RestartingFromAnEventDropsTheRestOfTheStep) {
    const AnimatorGraph::State state = MakeState(true);
    StatePlayback playback;
    playback.Start(0);
    Counts counts;
    const bool finished = playback.Advance(state, 2.0f, [&](const AnimationEvent& e) {
        counts.Fire(e);
        if (e.method == "Strike") {
            // Restarts the playback inside its own Advance; returning false then keeps the rest of
            // the 2 s out of the new run.
            playback.Start(0);
            return false;
        }
        return true;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(counts.order, (std::vector<std::string>{"Start", "Strike"}));
    EXPECT_FLOAT_EQ(playback.NormalizedTime(state), 0.0f);

    playback.Advance(state, 0.125f, [&](const AnimationEvent& e) { return counts.Fire(e); });
    EXPECT_EQ(counts.start, 2) << "the restarted state fires its start again";
}

TEST(StatePlayback, AnAbsurdStepEndsAndNeverFiresMoreThanOncePerCycle) {
    const AnimatorGraph::State state = MakeState(true);
    StatePlayback playback;
    playback.Start(0);
    Counts counts;
    // A step of two billion cycles. Floats near 1e9 are 64 apart, too coarse to place the end
    // within a cycle, so the counts are only bounded. A thousand cycles would give 1001 starts,
    // just as four give five.
    playback.Advance(state, 1.0e9f, [&](const AnimationEvent& e) { return counts.Fire(e); });
    EXPECT_GT(counts.strike, 0);
    EXPECT_LE(counts.strike, counts.start);
    EXPECT_LE(counts.end, counts.start);
    EXPECT_LE(counts.start, 1001) << "whole cycles past the limit are skipped";
}

TEST(StatePlayback, StateWithoutAClipStaysAtZero) {
    AnimatorGraph::State state;
    state.name = "Empty";
    StatePlayback playback;
    playback.Start(0);
    // Without a clip there is no length to divide by, so the step completes and the time remains
    // 0.
    EXPECT_TRUE(playback.Advance(state, 1.0f, [](const AnimationEvent&) { return true; }));
    EXPECT_EQ(playback.NormalizedTime(state), 0.0f);
}
