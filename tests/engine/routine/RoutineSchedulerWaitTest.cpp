/*
 * Checks when a wait ends: which clock it follows, which step resumes it and in what order.
 * Advance takes a scaled and a real delta and resumes timed and next-frame waits, while
 * RunEndOfFrame resumes only end-of-frame waits. The bodies set a flag, count, or write to a
 * Journal when they resume, and the tests step the scheduler by hand and compare after each step
 * or at the end. The last two tests feed in negative, NaN and infinite times and check that the
 * error names the culprit and leaves the scheduler usable.
 */
#include "RoutineTestKit.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::NextFrame;
using Engine::Routine;
using Engine::RoutineScheduler;
using Engine::WaitForEndOfFrame;
using Engine::WaitForRealSeconds;
using Engine::WaitForSeconds;
using RoutineTestKit::FrameTime;
using RoutineTestKit::Journal;

namespace {

Routine AfterScaled(float seconds, bool& done) {
    co_await WaitForSeconds{seconds};
    done = true;
}

Routine AfterReal(float seconds, bool& done) {
    co_await WaitForRealSeconds{seconds};
    done = true;
}

// Takes the tag by value so the coroutine frame owns it. A reference to the temporary made from a
// literal would dangle once the statement with Start had ended.
Routine Tagged(Journal& journal, std::string tag, float seconds) {
    co_await WaitForSeconds{seconds};
    journal.push_back(tag);
    co_await WaitForEndOfFrame{};
    journal.push_back(tag + " end");
}

// Counts before it waits, so Start alone brings the count to 1.
Routine CountZeroWaits(int& resumptions) {
    while (true) {
        ++resumptions;
        co_await WaitForSeconds{0.0f};
    }
}

// Names the step a frame is in, so routines can write down when they ran.
struct FrameClock {
    int frame = 0;
    std::string step = "setup";
    // Joins step and frame, for example "advance2" for the routine step of the second frame.
    std::string Now() const { return step + std::to_string(frame); }
};

enum class FrameWait { Next, EndOfFrame };

// Holds the list by value so it lasts across the waits, but the clock by reference, so each entry
// shows the step in which the body actually resumed.
Routine WaitScript(Journal& journal, const FrameClock& clock, std::vector<FrameWait> waits) {
    for (const FrameWait wait : waits) {
        if (wait == FrameWait::Next) {
            co_await NextFrame{};
        } else {
            co_await WaitForEndOfFrame{};
        }
        journal.push_back(clock.Now());
    }
}

} // namespace

TEST(RoutineScheduler, ScaledWaitStandsStillWhileFrozenButRealWaitRuns) {
    bool scaledDone = false;
    bool realDone = false;
    RoutineScheduler scheduler;
    scheduler.Start(AfterScaled(1.0f, scaledDone), {});
    scheduler.Start(AfterReal(1.0f, realDone), {});
    for (int frame = 0; frame < 3; ++frame) {
        scheduler.Advance(0.0f, 0.25f);
    }
    // Three real steps of 0.25 make 0.75, short of the 1 second wait; the fourth reaches it
    // exactly.
    EXPECT_FALSE(realDone);
    scheduler.Advance(0.0f, 0.25f);
    EXPECT_TRUE(realDone);
    // A hundred real seconds do not move the scaled wait. It needs the two scaled steps of 0.5
    // that follow.
    scheduler.Advance(0.0f, 100.0f);
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(scheduler.Count(), 1u);
    scheduler.Advance(0.5f, 0.0f);
    EXPECT_FALSE(scaledDone);
    scheduler.Advance(0.5f, 0.0f);
    EXPECT_TRUE(scaledDone);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(RoutineScheduler, WaitIsDueOnTheAdvanceThatReachesItsEnd) {
    struct Case {
        const char* label;
        bool realTime;
        float seconds;
        float scaledDelta;
        float realDelta;
        // Counted from 1: with steps of 0.3, three advances reach 0.9 and the fourth reaches 1.2,
        // so a 1 second wait is due on 4.
        int dueOnAdvance;
    };
    // In the 0.3 row, three times 0.1f is about 0.3000000045, while 0.3f is about 0.3000000119.
    // Comparing those exact values strictly would make the wait one advance late, so the third
    // must count as reaching the end.
    const Case cases[] = {
        {"scaled 1 s at 60 frames a second", false, 1.0f, FrameTime, FrameTime, 60},
        {"scaled 0.3 s in steps of 0.1 (the float sum falls short)", false, 0.3f, 0.1f, 0.1f, 3},
        {"scaled 1 s in steps of 0.3", false, 1.0f, 0.3f, 0.3f, 4},
        {"scaled 0.7 s in one step", false, 0.7f, 0.7f, 0.7f, 1},
        {"scaled wait ignores real time", false, 0.5f, 0.25f, 10.0f, 2},
        {"scaled 0 s while frozen", false, 0.0f, 0.0f, 0.0f, 1},
        {"real 0.5 s ignores scaled time", true, 0.5f, 10.0f, 0.25f, 2},
        {"real 0.3 s in steps of 0.1", true, 0.3f, 0.0f, 0.1f, 3},
        {"real 0 s", true, 0.0f, 0.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        bool done = false;
        RoutineScheduler scheduler;
        scheduler.Advance(2.5f, 4.0f); // the wait starts on clocks that are not at zero
        scheduler.Start(c.realTime ? AfterReal(c.seconds, done) : AfterScaled(c.seconds, done), {});
        EXPECT_FALSE(done);
        for (int advance = 1; advance <= c.dueOnAdvance; ++advance) {
            scheduler.Advance(c.scaledDelta, c.realDelta);
            // Checked after every advance, so a wait that ends too early fails just as one that
            // ends too late.
            EXPECT_EQ(done, advance == c.dueOnAdvance) << "after advance " << advance;
        }
    }
}

TEST(RoutineScheduler, ZeroWaitResumesOncePerAdvance) {
    int resumptions = 0;
    RoutineScheduler scheduler;
    scheduler.Start(CountZeroWaits(resumptions), {});
    EXPECT_EQ(resumptions, 1);
    // The body waits for zero seconds again as soon as it resumes. If that new wait were served in
    // the same step, Advance would not return.
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_EQ(resumptions, 2);
    scheduler.RunEndOfFrame();
    EXPECT_EQ(resumptions, 2);
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_EQ(resumptions, 3);
}

TEST(RoutineScheduler, FrameWaitsResumeInTheRightStepOfTheRightFrame) {
    struct Case {
        const char* label;
        bool startInSetup; // at scene start, before the first frame; otherwise in frame 1 before the routine step
        std::vector<FrameWait> waits;
        Journal expected;
    };
    using enum FrameWait;
    // A next-frame wait begun before the first Advance skips that one and gives "advance2",
    // because that step still belongs to the frame in which the wait began. An end-of-frame wait
    // begun at the same point is served in the same frame, as "end1".
    const std::vector<Case> cases = {
        {"next frame twice", false, {Next, Next}, {"advance2", "advance3"}},
        {"end of frame twice", false, {EndOfFrame, EndOfFrame}, {"end1", "end2"}},
        {"end of frame, then next frame", false, {EndOfFrame, Next}, {"end1", "advance2"}},
        {"next frame, then end of that frame", false, {Next, EndOfFrame}, {"advance2", "end2"}},
        {"next frame from scene start", true, {Next}, {"advance2"}},
        {"end of frame from scene start", true, {EndOfFrame}, {"end1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FrameClock clock;
        Journal journal;
        RoutineScheduler scheduler;
        if (c.startInSetup) {
            scheduler.Start(WaitScript(journal, clock, c.waits), {});
        }
        // The longest script ends in "advance3". For the shorter ones the remaining steps would
        // expose an extra resumption as a surplus entry.
        for (int frame = 1; frame <= 3; ++frame) {
            clock.frame = frame;
            clock.step = "update";
            if (frame == 1 && !c.startInSetup) {
                scheduler.Start(WaitScript(journal, clock, c.waits), {});
            }
            // The label is set before the step is called, since the bodies read the clock while
            // the step runs.
            clock.step = "advance";
            scheduler.Advance(FrameTime, FrameTime);
            clock.step = "end";
            scheduler.RunEndOfFrame();
        }
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(RoutineScheduler, RoutinesDueInTheSameStepResumeInStartOrder) {
    Journal journal;
    RoutineScheduler scheduler;
    scheduler.Start(Tagged(journal, "a", 0.5f), {});
    scheduler.Start(Tagged(journal, "b", 0.1f), {});
    scheduler.Start(Tagged(journal, "c", 0.3f), {});
    // One step passes all three ends. Sorted by due time the order would be b, c, a, but start
    // order wins, and it holds in the end-of-frame step too.
    scheduler.Advance(1.0f, 1.0f);
    scheduler.RunEndOfFrame();
    EXPECT_EQ(journal, (Journal{"a", "b", "c", "a end", "b end", "c end"}));
}

// The bad wait is reached before Start returns, so the error comes out of Start itself and no
// routine is left behind.
TEST(RoutineScheduler, BadWaitLengthEndsTheRoutineWithAClearError) {
    struct Case {
        // Serves both as the trace text and as the wait's name that the error message must
        // contain.
        const char* label;
        bool realTime;
        float seconds;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"WaitForSeconds", false, -1.0f},    {"WaitForSeconds", false, nan},
        {"WaitForSeconds", false, infinity}, {"WaitForRealSeconds", true, -0.001f},
        {"WaitForRealSeconds", true, nan},   {"WaitForRealSeconds", true, infinity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.seconds));
        bool done = false;
        RoutineScheduler scheduler;
        try {
            scheduler.Start(c.realTime ? AfterReal(c.seconds, done) : AfterScaled(c.seconds, done), {});
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.label), std::string::npos) << error.what();
        }
        EXPECT_FALSE(done);
        EXPECT_EQ(scheduler.Count(), 0u);
    }
}

TEST(RoutineScheduler, AdvanceRejectsBadDeltasWithoutMovingEitherClock) {
    struct Case {
        float scaled;
        float real;
        const char* named;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Some rows pair a bad delta with a good one. With 2.0 and NaN, moving the scaled clock before
    // checking the second value would finish the 1 second wait too early.
    const Case cases[] = {
        {-0.1f, 0.0f, "scaledDelta"},   {nan, 0.0f, "scaledDelta"},   {infinity, 1.0f, "scaledDelta"},
        {0.0f, -1.0f, "unscaledDelta"}, {2.0f, nan, "unscaledDelta"}, {0.0f, infinity, "unscaledDelta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scaled) + ", " + std::to_string(c.real));
        bool scaledDone = false;
        bool realDone = false;
        RoutineScheduler scheduler;
        scheduler.Start(AfterScaled(1.0f, scaledDone), {});
        scheduler.Start(AfterReal(1.0f, realDone), {});
        try {
            scheduler.Advance(c.scaled, c.real);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        // Two halves must finish both waits exactly. Time kept from the refused call would end a
        // wait on the first half, and a clock moved back by 0.1 would leave it at 0.9 after the
        // second.
        scheduler.Advance(0.5f, 0.5f);
        EXPECT_FALSE(scaledDone);
        EXPECT_FALSE(realDone);
        scheduler.Advance(0.5f, 0.5f);
        EXPECT_TRUE(scaledDone);
        EXPECT_TRUE(realDone);
    }
}
