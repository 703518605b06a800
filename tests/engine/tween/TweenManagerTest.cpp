/*
 * Checks the rules a TweenManager keeps around killing and callbacks: which tweens a kill reaches,
 * what still calls back and what happens to tweens made or killed while Advance is running. The
 * tests give floats tweens that log a name on completion, then move time on by hand and compare
 * the values, the log and the number of tweens left. A plain kill stops a value where it is
 * without a call, while a completing one sets the end and does call.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Ease;
using Engine::Lifetime;
using Engine::SequenceHandle;
using Engine::TweenHandle;
using Engine::TweenManager;
using Engine::ValueTweenHandle;

namespace {

// A few named floats, each with its own tween, and a log of what called back.
class Manager : public ::testing::Test {
protected:
    ValueTweenHandle<float> Move(float& target, float end, float duration, const std::string& name) {
        return manager.To<float>([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { log.push_back(name); });
    }

    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<std::string> log;
};

} // namespace

TEST_F(Manager, KillAllCallsNothingBack) {
    auto first = Move(a, 1.0f, 1.0f, "a");
    // A zero duration tween ends in the first Advance, so its log entry has to be cleared before
    // the kill is tested.
    Move(b, 1.0f, 0.0f, "b");
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(Move(c, 1.0f, 1.0f, "c")).AppendCallback([this] { log.push_back("callback"); });
    sequence.OnComplete([this] { log.push_back("sequence"); });
    manager.Advance(0.5f, 0.5f);
    log.clear(); // b finished at once
    const float aAtKill = a;
    const float cAtKill = c;

    manager.KillAll();
    EXPECT_EQ(manager.Count(), 0u);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    manager.Advance(5.0f, 5.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a, aAtKill);
    EXPECT_EQ(c, cAtKill);
}

TEST_F(Manager, KillByOwnerKillsOnlyThatOwnersTweens) {
    // Both hold 0, so the owners can be told apart only by their addresses.
    const int ownerA = 0;
    const int ownerB = 0;
    Move(a, 1.0f, 1.0f, "a").SetOwner(&ownerA);
    Move(b, 1.0f, 1.0f, "b").SetOwner(&ownerB);
    Move(c, 1.0f, 1.0f, "c");
    manager.Advance(0.5f, 0.5f);

    manager.KillByOwner(&ownerA);
    EXPECT_EQ(manager.Count(), 2u);
    // With true the owner's tween is completed, so b jumps to 1 and logs, while a was left at 0.5
    // in silence.
    manager.KillByOwner(&ownerB, true);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    manager.Advance(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
    EXPECT_THROW(manager.KillByOwner(nullptr), std::invalid_argument);
}

TEST_F(Manager, KillByOwnerReachesStepsInsideSequences) {
    const int owner = 0;
    SequenceHandle sequence = manager.CreateSequence();
    sequence.Append(Move(a, 1.0f, 1.0f, "a").SetOwner(&owner)).Append(Move(b, 1.0f, 1.0f, "b"));
    sequence.OnComplete([this] { log.push_back("sequence"); });
    manager.Advance(0.5f, 0.5f);
    // The step is found although it sits inside a sequence, and its loss does not hold up b, which
    // is done by 2.5 s.
    manager.KillByOwner(&owner);
    manager.Advance(2.0f, 2.0f);
    EXPECT_FLOAT_EQ(a, 0.5f); // the owned step stopped where it was, silently
    EXPECT_EQ(b, 1.0f);       // the rest of the sequence played on
    EXPECT_EQ(log, (std::vector<std::string>{"b", "sequence"}));
}

TEST_F(Manager, ExpiredTargetKillsTheTweenSilently) {
    auto body = std::make_unique<Lifetime>();
    int sets = 0;
    auto tween = manager.To<float>([this] { return a; },
                                   [this, &sets](float v) {
                                       a = v;
                                       ++sets;
                                   },
                                   1.0f, 1.0f)
                     .SetTarget(body->Watch())
                     .OnComplete([this] { log.push_back("a"); });
    manager.Advance(0.5f, 0.5f);
    ASSERT_EQ(sets, 1);
    body.reset();
    manager.Advance(1.0f, 1.0f);
    EXPECT_EQ(sets, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(Manager, CompletionMayKillOtherTweensThatThenNeverCallBack) {
    ValueTweenHandle<float> second;
    // A second OnComplete takes the place of the one set by Move, or "a" would be logged twice.
    Move(a, 1.0f, 0.5f, "a").OnComplete([&] {
        log.push_back("a");
        second.Kill();
    });
    // The handle is filled after the callback captured it by reference, which works because
    // nothing calls back before Advance. Being made later, b is stepped after a and is killed
    // before it writes anything.
    second = Move(b, 1.0f, 0.5f, "b"); // would also complete in the same Advance
    manager.Advance(1.0f, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(Manager, CompletionMayKillItsOwnTween) {
    ValueTweenHandle<float> self;
    self = Move(a, 1.0f, 0.5f, "a").OnComplete([&] {
        log.push_back("a");
        EXPECT_FALSE(self.IsActive()); // already finished inside its own completion
        // Both kinds of kill do nothing on a finished tween; a second completion here would call
        // this same callback again.
        self.Kill(true);
        self.Kill();
    });
    manager.Advance(1.0f, 1.0f);
    manager.Advance(1.0f, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(Manager, TweensMadeDuringAdvanceStartAtTheNextOne) {
    int sets = 0;
    Move(a, 1.0f, 0.5f, "a").OnComplete([&] {
        log.push_back("a");
        // zero duration: it would complete in its very first step
        manager.To<float>([this] { return b; },
                          [this, &sets](float v) {
                              b = v;
                              ++sets;
                          },
                          2.0f, 0.0f)
            .OnComplete([this] { log.push_back("b"); });
    });
    // The new tween is left for the next Advance, so it is counted although it has set nothing
    // yet.
    manager.Advance(1.0f, 1.0f);
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(manager.Count(), 1u);
    // No time passes, yet a first step is taken, and that is enough to finish a zero duration.
    manager.Advance(0.0f, 0.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(Manager, AdvanceFromInsideACallbackIsRefused) {
    bool refused = false;
    Move(a, 1.0f, 0.0f, "a").OnComplete([&] {
        try {
            manager.Advance(0.1f, 0.1f);
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    manager.Advance(0.1f, 0.1f);
    EXPECT_TRUE(refused);
}

TEST(TweenHandle, OutlivesItsManagerSafely) {
    TweenHandle handle;
    float value = 0.0f;
    {
        TweenManager manager;
        handle = manager.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
        EXPECT_TRUE(handle.IsActive());
    }
    // The manager is gone, so the handle reports inactive and Kill does nothing, while a setting
    // such as the ease throws.
    EXPECT_FALSE(handle.IsActive());
    handle.Kill(true);
    EXPECT_EQ(value, 0.0f);
    EXPECT_THROW(handle.SetEase(Ease::Linear), std::logic_error);
}
