/*
 * Checks what happens when a routine calls back into the scheduler that is running it: to start or
 * stop routines, end its own owner or call a step. Start runs a body up to its first wait before
 * it returns, and Advance or RunEndOfFrame resumes it later, so these calls arrive while a frame
 * is still on the call stack. Stopping such a routine has two parts: its id stops counting as
 * running at once, but its frame is freed only when the body reaches its next co_await. A
 * NextFrame wait begun before the first Advance is not due until the second, so several tests call
 * RunFrame and then Advance before they look at a Tally.
 */
#include "RoutineTestKit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Engine::Lifetime;
using Engine::NextFrame;
using Engine::Routine;
using Engine::RoutineId;
using Engine::RoutineScheduler;
using Engine::WaitForEndOfFrame;
using Engine::WaitForSeconds;
using RoutineTestKit::FrameProbe;
using RoutineTestKit::Loop;
using RoutineTestKit::Tally;
using RoutineTestKit::Journal;
using RoutineTestKit::RunFrame;

namespace {

Routine ZeroWaiter(Journal& journal, std::string tag) {
    journal.push_back(tag + " begins");
    co_await WaitForSeconds{0.0f};
    journal.push_back(tag + " resumed");
}

Routine EndOfFrameWaiter(Journal& journal, std::string tag) {
    co_await WaitForEndOfFrame{};
    journal.push_back(tag + " at end of frame");
}

Routine Spawner(RoutineScheduler& scheduler, Journal& journal) {
    co_await WaitForSeconds{0.0f};
    journal.push_back("spawner");
    scheduler.Start(ZeroWaiter(journal, "spawned"), {});
    scheduler.Start(EndOfFrameWaiter(journal, "spawned"), {});
    journal.push_back("spawner goes on");
}

// Takes its own id by reference because Start has not returned it yet when the body begins. The id
// is first read after a wait, by which time the test has assigned it.
Routine StopsItself(RoutineScheduler& scheduler, const RoutineId& self, Tally& tally, bool& runningAfterStop) {
    const FrameProbe probe(tally.live);
    co_await NextFrame{};
    ++tally.resumptions;
    scheduler.Stop(self);
    runningAfterStop = scheduler.IsRunning(self);
    // The stopped body ends at this wait, so the increment below is not reached and the count
    // stays at 1.
    co_await NextFrame{};
    ++tally.resumptions;
}

// Stops itself through its owner, since before the first wait Start has not yet handed out an id
// to stop it by.
Routine StopsItsOwnerAtOnce(RoutineScheduler& scheduler, const void* owner, Tally& tally) {
    const FrameProbe probe(tally.live);
    scheduler.StopAll(owner);
    co_await NextFrame{};
    ++tally.resumptions;
}

// Loops so that its second resumption stops two ids that are already dead, which must do no harm.
// Both ids are references because the later routine is started after this one.
Routine StopsOthers(RoutineScheduler& scheduler, const RoutineId& earlier, const RoutineId& later, Tally& tally) {
    const FrameProbe probe(tally.live);
    while (true) {
        co_await NextFrame{};
        ++tally.resumptions;
        scheduler.Stop(earlier);
        scheduler.Stop(later);
    }
}

Routine StopsTheRoutine(RoutineScheduler& scheduler, const RoutineId& target) {
    scheduler.Stop(target);
    co_await NextFrame{};
}

// Starts a routine that stops this one while this one is still on the call stack.
Routine StartsItsOwnStopper(RoutineScheduler& scheduler, const RoutineId& self, Tally& tally) {
    const FrameProbe probe(tally.live);
    co_await NextFrame{};
    scheduler.Start(StopsTheRoutine(scheduler, self), {});
    // Runs although the routine is already stopped: the nested Start ran the stopper to its first
    // wait and came back here, so this frame must still be alive.
    ++tally.resumptions;
    co_await NextFrame{};
    ++tally.resumptions;
}

Routine EndsItsOwner(Lifetime& owner, Tally& tally) {
    const FrameProbe probe(tally.live);
    co_await NextFrame{};
    ++tally.resumptions;
    owner.End();
    co_await NextFrame{};
    ++tally.resumptions;
}

// Sets the flag before its first wait, so even a child that was started and then dropped at once
// would be noticed.
Routine MarksStart(bool& started) {
    started = true;
    co_await NextFrame{};
}

Routine StopsThenAwaitsAChild(RoutineScheduler& scheduler, const void* owner, bool& childStarted) {
    scheduler.StopAll(owner);
    co_await MarksStart(childStarted);
}

// Waits for the end of the frame first, so both kinds of nested call are made from inside
// RunEndOfFrame.
Routine CallsAStep(RoutineScheduler& scheduler, bool advance) {
    co_await WaitForEndOfFrame{};
    if (advance) {
        scheduler.Advance(0.0f, 0.0f);
    } else {
        scheduler.RunEndOfFrame();
    }
}

} // namespace

TEST(RoutineScheduler, RoutineStartedInsideAdvanceRunsAtOnceButWaitsForTheNextStep) {
    Journal journal;
    RoutineScheduler scheduler;
    scheduler.Start(Spawner(scheduler, journal), {});
    scheduler.Advance(0.0f, 0.0f);
    // "spawned begins" stands between the two spawner lines because Start runs the new body at
    // once. Its zero wait is already due, yet it is left for the next Advance.
    EXPECT_EQ(journal, (Journal{"spawner", "spawned begins", "spawner goes on"}));
    scheduler.RunEndOfFrame();
    EXPECT_EQ(journal.back(), "spawned at end of frame");
    journal.clear();
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_EQ(journal, (Journal{"spawned resumed"}));
}

TEST(RoutineScheduler, RoutineThatStopsItselfIsFreedWhenItSuspends) {
    Tally tally;
    bool runningAfterStop = true;
    RoutineId self;
    RoutineScheduler scheduler;
    // The argument refers to the same variable that receives the result, which works only because
    // the body does not read it before its first wait.
    self = scheduler.Start(StopsItself(scheduler, self, tally, runningAfterStop), {});
    RunFrame(scheduler);
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_EQ(tally.resumptions, 1);
    EXPECT_FALSE(runningAfterStop);
    EXPECT_EQ(tally.live, 0);
    EXPECT_EQ(scheduler.Count(), 0u);
    RunFrame(scheduler);
    RunFrame(scheduler);
    EXPECT_EQ(tally.resumptions, 1);
}

TEST(RoutineScheduler, RoutineStoppingItsOwnersSetBeforeItsFirstWaitEndsInsideStart) {
    // Only the address serves as the owner's identity; the value is not used.
    const int owner = 0;
    Tally sibling;
    Tally stopper;
    RoutineScheduler scheduler;
    const RoutineId siblingId = scheduler.Start(Loop(sibling), {&owner, {}});
    const RoutineId stopperId = scheduler.Start(StopsItsOwnerAtOnce(scheduler, &owner, stopper), {&owner, {}});
    // The id is valid even though the routine ended inside Start, so Valid does not mean still
    // running.
    EXPECT_TRUE(stopperId.Valid());
    EXPECT_FALSE(scheduler.IsRunning(stopperId));
    EXPECT_FALSE(scheduler.IsRunning(siblingId));
    EXPECT_EQ(sibling.live + stopper.live, 0);
    RunFrame(scheduler);
    RunFrame(scheduler);
    EXPECT_EQ(sibling.resumptions + stopper.resumptions, 0);
}

TEST(RoutineScheduler, RoutineStoppedByAnotherInTheSameStepDoesNotResume) {
    Tally earlier;
    Tally stopper;
    Tally later;
    RoutineId earlierId;
    RoutineId laterId;
    RoutineScheduler scheduler;
    earlierId = scheduler.Start(Loop(earlier), {});
    scheduler.Start(StopsOthers(scheduler, earlierId, laterId, stopper), {});
    laterId = scheduler.Start(Loop(later), {});
    // Nothing resumes in this frame. In the next one the order is earlier (count 1), stopper,
    // later; the last is stopped before its turn and stays at 0.
    RunFrame(scheduler);
    RunFrame(scheduler);
    EXPECT_EQ(earlier.resumptions, 1); // resumed before the stopper in that step
    EXPECT_EQ(later.resumptions, 0);
    EXPECT_EQ(earlier.live + later.live, 0);
    RunFrame(scheduler);
    EXPECT_EQ(stopper.resumptions, 2);
    EXPECT_EQ(earlier.resumptions + later.resumptions, 1);
}

TEST(RoutineScheduler, RoutineStoppedByOneItStartsEndsAtItsNextWait) {
    Tally tally;
    RoutineId self;
    RoutineScheduler scheduler;
    self = scheduler.Start(StartsItsOwnStopper(scheduler, self, tally), {});
    RunFrame(scheduler);
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_EQ(tally.resumptions, 1);
    EXPECT_EQ(tally.live, 0);
    EXPECT_FALSE(scheduler.IsRunning(self));
    RunFrame(scheduler);
    RunFrame(scheduler);
    EXPECT_EQ(tally.resumptions, 1);
}

// The owner ends from inside the body it owns, so the frame cannot go at that moment. It goes at
// the next wait, without a call to Stop.
TEST(RoutineScheduler, RoutineWhoseOwnerEndsWhileItRunsIsFreedWhenItSuspends) {
    Lifetime owner;
    Tally tally;
    RoutineScheduler scheduler;
    scheduler.Start(EndsItsOwner(owner, tally), {&owner, owner.Watch()});
    RunFrame(scheduler);
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_EQ(tally.resumptions, 1);
    EXPECT_EQ(tally.live, 0);
    RunFrame(scheduler);
    EXPECT_EQ(tally.resumptions, 1);
}

// The stop comes before the first wait, so awaiting the child must end the parent without running
// the child's body, all inside Start.
TEST(RoutineScheduler, StoppedRoutineDoesNotStartTheChildItAwaitsNext) {
    const int owner = 0;
    bool childStarted = false;
    RoutineScheduler scheduler;
    scheduler.Start(StopsThenAwaitsAChild(scheduler, &owner, childStarted), {&owner, {}});
    EXPECT_FALSE(childStarted);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(RoutineScheduler, StepsCalledFromInsideARoutineAreRefused) {
    for (const bool advance : {true, false}) {
        SCOPED_TRACE(advance ? "Advance" : "RunEndOfFrame");
        Tally bystander;
        RoutineScheduler scheduler;
        scheduler.Start(CallsAStep(scheduler, advance), {});
        scheduler.Start(Loop(bystander), {});
        scheduler.Advance(0.0f, 0.0f);
        // The body does not catch the error of the nested call, so it leaves through the outer
        // step.
        EXPECT_THROW(scheduler.RunEndOfFrame(), std::logic_error);
        // The routine that threw is gone and the bystander is left. The frame after it shows that
        // the failed step did not leave the scheduler refusing further steps.
        EXPECT_EQ(scheduler.Count(), 1u);
        RunFrame(scheduler);
        EXPECT_EQ(bystander.resumptions, 1);
    }
}
