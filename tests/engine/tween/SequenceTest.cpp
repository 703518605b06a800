/*
 * Builds small tween timelines through a SequenceHandle, moves time on by hand and checks the
 * driven values and the order of the callbacks. The fixture owns one TweenManager, three floats
 * and a log; its helper makes a linear step that writes one float and logs a name on completion.
 * Steps are put into a sequence before its first Advance, because a sequence that has begun to
 * play refuses changes. Exact comparisons are used where a step must land on its start or end,
 * tolerant ones for values midway.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Color;
using Engine::Ease;
using Engine::Lifetime;
using Engine::LoopType;
using Engine::SequenceHandle;
using Engine::TweenHandle;
using Engine::TweenManager;
using Engine::ValueTweenHandle;

namespace {

// Linear float steps writing into named values, and a log of every callback.
class SequenceSteps : public ::testing::Test {
protected:
    // The float is captured by reference and is read again when the step starts playing, so it
    // must outlive the tween. A From chained afterwards overrides that reading.
    ValueTweenHandle<float> Move(float& target, float end, float duration, const std::string& name) {
        return manager.To<float>([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { log.push_back(name); });
    }
    std::function<void()> Note(const std::string& name) {
        return [this, name] { log.push_back(name); };
    }
    void Advance(float seconds) { manager.Advance(seconds, seconds); }

    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(SequenceSteps, JoinedStepsRunTogetherAndTheLongestSetsTheEnd) {
    a = 1.0f;
    b = 1.0f;
    SequenceHandle sequence = manager.CreateSequence();
    // The three steps start at 0 s; a and b end at 1.5 s and c at 1.8 s, so the sequence lasts 1.8
    // s.
    sequence.Append(Move(a, 0.0f, 1.5f, "a")).Join(Move(b, 0.0f, 1.5f, "b")).Join(Move(c, 100.0f, 1.8f, "c"));
    sequence.OnComplete(Note("sequence"));
    Advance(0.75f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_NEAR(c, 100.0f * 0.75f / 1.8f, 1e-3f);
    Advance(0.8f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(log, (Log{"a", "b"}));
    Advance(0.24f); // 1.79 s
    EXPECT_LT(c, 100.0f);
    Advance(0.02f);
    EXPECT_EQ(c, 100.0f);
    EXPECT_EQ(log, (Log{"a", "b", "c", "sequence"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceSteps, AppendedStepsAndIntervalsFollowOneAnother) {
    float x1 = 0.0f;
    float x2 = 0.0f;
    float y = 0.0f;
    Color point = Color::White();
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    SequenceHandle sequence = manager.CreateSequence();
    // On the timeline x1 runs from 0 to 0.2 s, x2 to 0.4 s and y to 0.6 s, then comes the pause to
    // 1.6 s and the colour to 2.6 s.
    sequence.Append(Move(x1, 0.0f, 0.2f, "x1").From(-1000.0f))
        .Append(Move(x2, 0.0f, 0.2f, "x2").From(-1000.0f))
        .Append(Move(y, -400.0f, 0.2f, "y").From(-1000.0f))
        .AppendInterval(1.0f)
        .Append(manager.To<Color>([&] { return point; }, [&](Color v) { point = v; }, green, 1.0f)
                    .SetEase(Ease::Linear))
        .OnComplete(Note("sequence"));
    // "From" starts are shown as the sequence is built.
    EXPECT_EQ(x1, -1000.0f);
    EXPECT_EQ(x2, -1000.0f);
    EXPECT_EQ(y, -1000.0f);

    Advance(0.3f);
    EXPECT_EQ(x1, 0.0f);
    EXPECT_FLOAT_EQ(x2, -500.0f);
    EXPECT_EQ(y, -1000.0f);
    Advance(0.7f); // 1.0 s: in the interval
    EXPECT_EQ(y, -400.0f);
    EXPECT_EQ(point, Color::White());
    point = red; // the colour step reads its start only when the sequence reaches it
    Advance(0.59f);
    EXPECT_EQ(point, red);
    Advance(0.51f); // 2.1 s: half of the colour step
    EXPECT_NEAR(point.r, 0.5f, 1e-3f);
    EXPECT_NEAR(point.g, 0.5f, 1e-3f);
    Advance(0.49f);
    EXPECT_EQ(log, (Log{"x1", "x2", "y"}));
    Advance(0.02f); // 2.61 s
    EXPECT_EQ(point, green);
    EXPECT_EQ(log, (Log{"x1", "x2", "y", "sequence"}));
}

TEST_F(SequenceSteps, LaterStepsStartFromWhatEarlierOnesLeft) {
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(Move(a, 1.0f, 1.0f, "first")).Append(Move(a, 3.0f, 1.0f, "second"));
    // The second step reads its start at 1 s, when a is 1, so halfway to 3 it gives 2. A start
    // read while building would have been 0 and given 1.5.
    Advance(1.5f);
    EXPECT_FLOAT_EQ(a, 2.0f);
}

TEST_F(SequenceSteps, KilledMidwayNothingCallsBack) {
    SequenceHandle sequence = manager.CreateSequence();
    auto first = Move(a, 1.0f, 1.0f, "a");
    sequence.Append(first).AppendCallback(Note("callback")).Append(Move(b, 1.0f, 1.0f, "b"));
    sequence.OnComplete(Note("sequence"));
    Advance(0.5f);
    // Without an argument Kill completes nothing: the step under way freezes at 0.5 and its handle
    // goes dead together with the sequence.
    sequence.Kill();
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(first.IsActive());
    Advance(5.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(SequenceSteps, KilledFromItsOwnCallbackNothingLaterRuns) {
    SequenceHandle sequence = manager.CreateSequence();
    // b is joined to the callback at 1 s, so this one Advance of 5 s would play b and finish the
    // sequence if the kill did not stop the walk through the steps.
    sequence.Append(Move(a, 1.0f, 1.0f, "a"))
        .AppendCallback([&] {
            log.push_back("callback");
            sequence.Kill();
        })
        .Join(Move(b, 1.0f, 1.0f, "b"))
        .OnComplete(Note("sequence"));
    Advance(5.0f);
    EXPECT_EQ(log, (Log{"a", "callback"}));
    EXPECT_EQ(b, 0.0f);
}

TEST_F(SequenceSteps, CompletedFromItsOwnCallbackItFinishesAsTheStepReturns) {
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(Move(a, 1.0f, 1.0f, "a"))
        .AppendCallback([&] {
            log.push_back("callback");
            // Completion asked for inside a callback waits until that callback has returned, which
            // is why "after kill" comes before "b" in the log.
            sequence.Kill(true);
            log.push_back("after kill");
        })
        .Append(Move(b, 1.0f, 1.0f, "b"))
        .OnComplete(Note("sequence"));
    Advance(1.2f);
    EXPECT_EQ(log, (Log{"a", "callback", "after kill", "b", "sequence"}));
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceSteps, CompletingAnEndlessSequenceFinishesWhatItPlays) {
    SequenceHandle looping = manager.CreateSequence();
    looping.Append(Move(a, 1.0f, 1.0f, "a")).AppendCallback(Note("lap")).SetLoops(-1);
    looping.OnComplete(Note("looping"));
    SequenceHandle holdsEndless = manager.CreateSequence();
    holdsEndless.Append(Move(b, 1.0f, 1.0f, "b").SetLoops(-1, LoopType::Yoyo))
        .Join(Move(c, 1.0f, 3.0f, "c"))
        .InsertCallback(2.0f, Note("later"));
    holdsEndless.OnComplete(Note("holds"));
    // After 2.5 s looping is halfway through its third lap, b is on a forward pass and c has 0.5 s
    // left. At 2 s the older sequence is stepped first, so its lap is logged before "later".
    for (int step = 0; step < 5; ++step) {
        Advance(0.5f);
    }
    EXPECT_EQ(log, (Log{"a", "lap", "a", "lap", "later"}));
    log.clear();
    looping.Kill(true); // the loop under way plays to its end
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(log, (Log{"a", "lap", "looping"}));
    log.clear();
    holdsEndless.Kill(true);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(log, (Log{"b", "c", "holds"}));
    Advance(1.0f);
    EXPECT_EQ(log, (Log{"b", "c", "holds"}));
}

TEST_F(SequenceSteps, ALongStepFiresEverythingInTimeOrder) {
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(Move(a, 1.0f, 1.0f, "a"))
        .AppendCallback(Note("callback"))
        .Append(Move(b, 1.0f, 1.0f, "b"))
        .InsertCallback(0.5f, Note("half"))
        .Insert(0.2f, Move(c, 1.0f, 0.1f, "c"))
        .OnComplete(Note("sequence"));
    // A single step crosses c's end at 0.3 s, the callback at 0.5 s, a and its callback at 1 s and
    // b at 2 s. The calls follow these times and not the order of building.
    Advance(10.0f);
    EXPECT_EQ(log, (Log{"c", "half", "a", "callback", "b", "sequence"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
}

TEST_F(SequenceSteps, RestartLoopsReplayEveryStep) {
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(Move(a, 1.0f, 1.0f, "a")).AppendCallback(Note("lap")).SetLoops(3, LoopType::Restart);
    sequence.OnComplete(Note("sequence"));
    Advance(1.25f);
    EXPECT_FLOAT_EQ(a, 0.25f); // rewound to the start captured in the first loop
    EXPECT_EQ(log, (Log{"a", "lap"}));
    Advance(1.0f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(log, (Log{"a", "lap", "a", "lap"}));
    Advance(1.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(log, (Log{"a", "lap", "a", "lap", "a", "lap", "sequence"}));
}

TEST_F(SequenceSteps, ARestartPutsEveryStepBackToItsStart) {
    SequenceHandle sequence = manager.CreateSequence();
    // A loop is 2.5 s long: a pause of 0.5 s, up until 1.5 s, then further and b together. Two
    // steps drive a, with captured starts of 0 and 1, so the order in which they are rewound
    // decides what a shows.
    sequence.AppendInterval(0.5f)
        .Append(Move(a, 1.0f, 1.0f, "up"))
        .Append(Move(a, 3.0f, 1.0f, "further"))
        .Join(Move(b, 1.0f, 1.0f, "b"))
        .SetLoops(2, LoopType::Restart);
    Advance(2.75f); // 0.25 s into the second loop's opening interval
    EXPECT_EQ(a, 0.0f); // the start of the first step, not of the second
    EXPECT_EQ(b, 0.0f);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    Advance(2.0f);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceSteps, YoyoLoopsPlayBackwardsWithoutFiringCallbacks) {
    a = 0.5f;
    SequenceHandle sequence = manager.CreateSequence();
    // The callback sits at the turning point and playback passes it again on the way back, yet
    // "top" may be logged just once.
    sequence.Append(Move(a, 1.5f, 1.0f, "a")).AppendCallback(Note("top")).SetLoops(2, LoopType::Yoyo);
    sequence.OnComplete(Note("sequence"));
    Advance(1.25f);
    EXPECT_FLOAT_EQ(a, 1.25f);
    Advance(0.8f);
    EXPECT_EQ(a, 0.5f); // exactly back where it began
    EXPECT_EQ(log, (Log{"a", "top", "sequence"}));
}

TEST_F(SequenceSteps, AStepThatLoopsAlmostForeverKeepsTheSequenceRunning) {
    float hand = 0.0f;
    float scale = 0.7f;
    SequenceHandle sequence = manager.CreateSequence();
    // With 2147483647 loops of 0.5 s the second step lasts about 1.07e9 s, so the sequence end
    // lies far out of reach but is still finite.
    sequence.Append(Move(hand, 5.0f, 0.7f, "hand"))
        .Append(Move(scale, 1.2f, 0.5f, "scale").From(1.0f).SetLoops(2147483647, LoopType::Yoyo))
        .OnComplete(Note("sequence"));
    EXPECT_EQ(scale, 1.0f);
    Advance(0.95f);
    EXPECT_EQ(hand, 5.0f);
    EXPECT_FLOAT_EQ(scale, 1.1f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(scale, 1.1f);
    for (int frame = 0; frame < 6000; ++frame) {
        Advance(1.0f / 60.0f);
    }
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(scale, 1.2f);
    EXPECT_EQ(log, (Log{"hand"}));
}

TEST_F(SequenceSteps, UnscaledSequenceRunsAtTimeScaleZero) {
    SequenceHandle sequence = manager.CreateSequence();
    // The setting is made on the sequence and its step follows it; the step is not marked itself.
    sequence.Append(Move(a, 1.0f, 1.0f, "a")).SetUnscaled();
    manager.Advance(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    SequenceHandle scaled = manager.CreateSequence();
    scaled.Append(Move(b, 1.0f, 1.0f, "b"));
    manager.Advance(0.0f, 0.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(a, 1.0f);
}

TEST_F(SequenceSteps, AKilledOrExpiredStepIsSkippedAndTheRestPlays) {
    auto body = std::make_unique<Lifetime>();
    SequenceHandle sequence = manager.CreateSequence();
    auto killed = Move(a, 1.0f, 1.0f, "a");
    sequence.Append(killed).Join(Move(b, 1.0f, 1.0f, "b").SetTarget(body->Watch())).Append(Move(c, 1.0f, 1.0f, "c"));
    sequence.OnComplete(Note("sequence"));
    Advance(0.5f);
    // One step is killed by hand and the other by the loss of its target; both freeze at 0.5 and
    // log nothing.
    killed.Kill();
    body.reset();
    Advance(2.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(log, (Log{"c", "sequence"}));
}

TEST_F(SequenceSteps, SequencesNestInsideSequences) {
    SequenceHandle inner = manager.CreateSequence();
    inner.Append(Move(a, 1.0f, 1.0f, "a")).SetLoops(2, LoopType::Yoyo);
    SequenceHandle outer = manager.CreateSequence();
    // Two yoyo passes of 1 s make inner 2 s long, so b runs from 2 to 3 s.
    outer.Append(inner).Append(Move(b, 1.0f, 1.0f, "b")).OnComplete(Note("outer"));
    // The nested sequence and the steps belong to outer and are no longer counted as tweens of the
    // manager.
    EXPECT_EQ(manager.Count(), 1u);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Advance(1.0f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Advance(1.0f);
    EXPECT_EQ(log, (Log{"a", "b", "outer"}));
}

TEST_F(SequenceSteps, BuildingMistakesAreRefused) {
    auto stepped = Move(a, 1.0f, 1.0f, "a");
    manager.Advance(0.1f, 0.1f);
    SequenceHandle sequence = manager.CreateSequence();
    EXPECT_THROW(sequence.Append(stepped), std::logic_error);

    auto step = Move(b, 1.0f, 1.0f, "b");
    // From here the step belongs to this sequence: a second one may not take it, and its loops and
    // time source can no longer be changed.
    sequence.Append(step);
    EXPECT_THROW(manager.CreateSequence().Append(step), std::logic_error);
    EXPECT_THROW(step.SetLoops(2), std::logic_error);
    EXPECT_THROW(step.SetUnscaled(), std::logic_error);
    EXPECT_THROW(sequence.Append(sequence), std::logic_error);
    EXPECT_THROW(TweenHandle(sequence).SetEase(Ease::Linear), std::logic_error);
    EXPECT_THROW(sequence.Append(TweenHandle()), std::logic_error);
    EXPECT_THROW(sequence.AppendInterval(-1.0f), std::invalid_argument);
    EXPECT_THROW(sequence.InsertCallback(1.0f, nullptr), std::invalid_argument);

    TweenManager other;
    float d = 0.0f;
    auto foreign = other.To<float>([&] { return d; }, [&](float v) { d = v; }, 1.0f, 1.0f);
    EXPECT_THROW(sequence.Append(foreign), std::logic_error);

    SequenceHandle endless = manager.CreateSequence();
    // An endless step leaves no end to append after, but joining still works because it needs only
    // the start of that step.
    endless.Append(Move(c, 1.0f, 1.0f, "c").SetLoops(-1));
    auto refused = Move(c, 2.0f, 1.0f, "c2");
    EXPECT_THROW(endless.Append(refused), std::logic_error);
    EXPECT_THROW(sequence.Insert(-1.0f, refused), std::invalid_argument);
    EXPECT_TRUE(refused.IsActive()); // a refused step stays a tween of its own
    EXPECT_NO_THROW(endless.Join(Move(d, 2.0f, 1.0f, "d")));

    // Once the sequence has played its first step, its contents and loops are fixed.
    manager.Advance(0.1f, 0.1f);
    EXPECT_THROW(sequence.Append(Move(c, 1.0f, 1.0f, "late")), std::logic_error);
    EXPECT_THROW(sequence.SetLoops(2), std::logic_error);
}
