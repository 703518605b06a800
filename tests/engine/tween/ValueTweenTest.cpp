/*
 * Checks how single value tweens turn elapsed time into values: when the start is read, how ease,
 * delay and loops shape the way, and that the end is reached exactly. The fixture drives one float
 * through a manager and counts setter calls and completions, so that a missing or repeated call
 * shows up as well as a wrong value. Large loop counts and very long steps test that the place
 * within a loop survives when the time played is huge. The last test lists settings that are
 * refused, as bad values or because the tween is already playing or dead.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using Engine::Color;
using Engine::Ease;
using Engine::LoopType;
using Engine::TweenManager;
using Engine::ValueTweenHandle;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// One float driven by the manager, with a count of setter calls and completions.
class FloatTween : public ::testing::Test {
protected:
    // No ease is set here, so a test that needs even steps has to ask for Linear.
    ValueTweenHandle<float> Move(float end, float duration) {
        return manager.To<float>([this] { return value; },
                                 [this](float v) {
                                     value = v;
                                     ++sets;
                                 },
                                 end, duration)
            .OnComplete([this] { ++completions; });
    }

    // Advances in frames of 1/60 s of both scaled and real time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            manager.Advance(1.0f / 60.0f, 1.0f / 60.0f);
        }
    }

    TweenManager manager;
    float value = 0.0f;
    int sets = 0;
    int completions = 0;
};

} // namespace

TEST_F(FloatTween, DefaultEaseIsOutQuad) {
    Move(10.0f, 1.0f);
    // OutQuad is 1 - (1 - t)^2, so halfway in time gives 0.75 of the distance.
    manager.Advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(FloatTween, StartIsReadWhenTheTweenBeginsPlaying) {
    Move(10.0f, 1.0f).SetEase(Ease::Linear);
    value = 4.0f; // moved after the tween was made, before its first step
    // The start is 4, not the 0 at creation: 4 plus half of 6 is 7.
    manager.Advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(FloatTween, DelayWaitsAndReadsTheStartAfterIt) {
    Move(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    manager.Advance(0.4f, 0.4f);
    EXPECT_EQ(sets, 0);
    value = 2.0f;
    // The delay uses up 0.1 s of this step; the start is then read as 2, and half of the way to 10
    // gives 6.
    manager.Advance(0.6f, 0.6f); // 0.5 s into the tween itself
    EXPECT_FLOAT_EQ(value, 6.0f);
    manager.Advance(0.5f, 0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(FloatTween, FromStartsAreShownAtCreation) {
    value = 5.0f;
    Move(10.0f, 1.0f).SetEase(Ease::Linear).From(-2.0f);
    EXPECT_EQ(value, -2.0f);
    EXPECT_EQ(sets, 1);
    value = 100.0f; // the given start wins over whatever happens before the first step
    // From -2 to 10 is 12, so halfway is 4; the 100 is overwritten.
    manager.Advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 4.0f);

    value = 3.0f;
    Move(4.0f, 1.0f).SetEase(Ease::Linear).FromRelative(2.0f);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(FloatTween, LongStepLandsExactlyOnTheEndAndCompletesOnce) {
    value = 0.1f;
    auto tween = Move(0.7f, 0.3f); // 0.1 + 0.6 * 1 is not 0.7 in floats; the end must be exact
    manager.Advance(100.0f, 100.0f);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(manager.Count(), 0u);
    const int setsAtEnd = sets;
    manager.Advance(1.0f, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sets, setsAtEnd);
}

TEST(ValueTween, EveryValueTypeLandsExactlyOnItsEnd) {
    TweenManager manager;
    Vector2 flat{0.3f, -1.1f};
    Vector3 point{0.1f, 0.2f, 0.3f};
    Color tint{0.3f, 0.1f, 0.7f, 0.9f};
    float alpha = 0.9f;
    const Vector2 flatEnd{-7.7f, 0.35f};
    const Vector3 pointEnd{1.3f, -0.7f, 2.9f};
    const Color tintEnd{1.0f, 1.0f, 1.0f, 1.0f};
    int completions = 0;
    const auto done = [&completions] { ++completions; };
    manager.To<Vector2>([&] { return flat; }, [&](Vector2 v) { flat = v; }, flatEnd, 0.2f).OnComplete(done);
    manager.To<Vector3>([&] { return point; }, [&](Vector3 v) { point = v; }, pointEnd, 0.2f).OnComplete(done);
    manager.To<Color>([&] { return tint; }, [&](Color v) { tint = v; }, tintEnd, 0.2f).OnComplete(done);
    manager.To<float>([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.5f).OnComplete(done);
    // 100 frames cover the longest tween, 1.5 s or about 90 frames, with room for rounding in the
    // frame time.
    for (int frame = 0; frame < 100; ++frame) {
        manager.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    }
    EXPECT_EQ(flat, flatEnd);
    EXPECT_EQ(point, pointEnd);
    EXPECT_EQ(tint, tintEnd);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(completions, 4);
}

TEST_F(FloatTween, UnscaledRunsAtTimeScaleZeroWhileScaledStandsStill) {
    float scaled = 1.0f;
    manager.To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 5.0f, 1.0f);
    auto glide = Move(10.0f, 1.0f).SetUnscaled();
    // One frame more than 60 is run, because sixty rounded sixtieths may add up to slightly less
    // than 1 s.
    for (int frame = 0; frame < 61; ++frame) {
        manager.Advance(0.0f, 1.0f / 60.0f);
    }
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(glide.IsActive());
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_EQ(manager.Count(), 1u);
}

TEST_F(FloatTween, LoopsEndWhereTheirCountAndTypeSay) {
    struct Case {
        int loops;
        LoopType type;
        float midSecondLoop; // value 1.25 s in
        float final;
    };
    const Case cases[] = {
        {2, LoopType::Restart, 2.5f, 10.0f},
        {3, LoopType::Restart, 2.5f, 10.0f},
        {2, LoopType::Yoyo, 7.5f, 0.0f},
        {3, LoopType::Yoyo, 7.5f, 10.0f},
    };
    for (const Case& c : cases) {
        // The start is read from value when the tween begins, so what the previous case left there
        // must be cleared.
        value = 0.0f;
        completions = 0;
        Move(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        manager.Advance(1.25f, 1.25f);
        EXPECT_FLOAT_EQ(value, c.midSecondLoop) << c.loops << " loops, type " << static_cast<int>(c.type);
        // The steps add up to 0.01 s before the end of the last loop and then 0.01 s after it: for
        // two loops 1.25 + 0.74 is 1.99, then 2.01.
        manager.Advance(static_cast<float>(c.loops) - 1.26f, 0.0f);
        EXPECT_EQ(completions, 0) << "completed early: " << c.loops << " loops";
        manager.Advance(0.02f, 0.0f);
        EXPECT_EQ(value, c.final) << c.loops << " loops, type " << static_cast<int>(c.type);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(FloatTween, YoyoWithTheLargestCountKeepsLooping) {
    auto pulse = Move(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2147483647, LoopType::Yoyo);
    // Steps of 1/8 s land exactly on quarter loops; one way there and back is 8 steps.
    const float period[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f};
    for (int step = 1; step <= 16000; ++step) { // 4000 loops
        // Eighths are exact in binary, so 16000 steps add up without rounding and the phase is
        // simply step % 8.
        manager.Advance(0.125f, 0.125f);
        ASSERT_FLOAT_EQ(value, period[step % 8]) << "at step " << step;
    }
    manager.Advance(1000000.0f, 1000000.0f); // two million loops more: an even number
    EXPECT_FLOAT_EQ(value, 0.0f);
    manager.Advance(0.125f, 0.125f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(FloatTween, YoyoWithTheLargestCountEndsAfterItsLastLoop) {
    Move(1.0f, 0.5f).SetLoops(2147483647, LoopType::Yoyo);
    // The end lies at 2147483647 * 0.5 = 1073741823.5 s; the first billion falls short of it and
    // the second goes past.
    manager.Advance(1.0e9f, 1.0e9f); // about 2e9 loops: not yet
    EXPECT_EQ(completions, 0);
    manager.Advance(1.0e9f, 1.0e9f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f); // an odd count ends going forward
}

TEST_F(FloatTween, InfiniteLoopsNeverComplete) {
    auto spin = Move(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Frames(600);
    // Ten seconds of frames and 1000.25 s leave the tween a quarter into a loop, at 2.5; the
    // tolerance takes up the rounding of the frames.
    manager.Advance(1000.25f, 1000.25f);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    EXPECT_TRUE(spin.IsActive());
    EXPECT_EQ(completions, 0);
    spin.Kill(true); // completes at the end of a forward pass
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(FloatTween, EndlessYoyoKeepsItsDirectionPastTwoBillionLoops) {
    Move(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // Three billion loops do not fit a signed 32-bit count, and near 1.5e9 neighbouring floats are
    // 128 apart, so neither an int nor a float total could keep the quarter loops added below.
    manager.Advance(1.5e9f, 1.5e9f); // three billion loops
    manager.Advance(0.625f, 0.625f); // a quarter into loop 3000000001, an odd one: going back
    EXPECT_FLOAT_EQ(value, 0.75f);
    manager.Advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(completions, 0);
}

TEST_F(FloatTween, ZeroDurationSetsTheEndAtTheFirstStep) {
    Move(3.0f, 0.0f);
    EXPECT_EQ(value, 0.0f);
    // A first step of no length still starts the tween, and with zero duration starting it also
    // finishes it.
    manager.Advance(0.0f, 0.0f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(FloatTween, KillWithCompletionJumpsToTheEnd) {
    auto tween = Move(10.0f, 1.0f);
    auto frozen = Move(20.0f, 1.0f);
    manager.Advance(0.25f, 0.25f);
    // Both tweens drive value; completing this one must write 10 whatever the other has set.
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    frozen.Kill();
    const float left = value;
    manager.Advance(1.0f, 1.0f);
    EXPECT_EQ(value, left);
    EXPECT_EQ(completions, 1);
    frozen.Kill(true); // already dead: nothing happens
    EXPECT_EQ(completions, 1);
}

TEST_F(FloatTween, BadSettingsAreRejected) {
    const auto getter = [this] { return value; };
    const auto setter = [this](float v) { value = v; };
    EXPECT_THROW(manager.To<float>(getter, setter, 1.0f, -1.0f), std::invalid_argument);
    EXPECT_THROW(manager.To<float>(getter, setter, 1.0f, std::numeric_limits<float>::infinity()),
                 std::invalid_argument);
    EXPECT_THROW(manager.To<float>(nullptr, setter, 1.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW(manager.To<float>(getter, nullptr, 1.0f, 1.0f), std::invalid_argument);
    auto tween = Move(1.0f, 1.0f);
    // -1 stands for endless looping, so -2 is refused as well as 0.
    EXPECT_THROW(tween.SetLoops(0), std::invalid_argument);
    EXPECT_THROW(tween.SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(tween.SetDelay(-0.1f), std::invalid_argument);
    EXPECT_THROW(tween.SetEase(static_cast<Ease>(99)), std::invalid_argument);
    EXPECT_THROW(manager.Advance(-0.1f, 0.0f), std::invalid_argument);
    // NaN compares false with everything, so a check for less than zero alone would let it
    // through.
    EXPECT_THROW(manager.Advance(0.0f, std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);

    // After the first step the start, loops and delay are fixed, and changing them is a logic
    // error, not a bad argument.
    manager.Advance(0.1f, 0.1f);
    EXPECT_THROW(tween.From(0.0f), std::logic_error);
    EXPECT_THROW(tween.SetLoops(2), std::logic_error);
    EXPECT_THROW(tween.SetDelay(1.0f), std::logic_error);
    tween.Kill();
    EXPECT_THROW(tween.SetEase(Ease::Linear), std::logic_error);
    EXPECT_THROW(ValueTweenHandle<float>().OnComplete([] {}), std::logic_error);
    // Kill is the exception: on an empty handle it does nothing.
    EXPECT_NO_THROW(ValueTweenHandle<float>().Kill());
}
