/*
 * Checks how routines nest, wait, fail and free their coroutine frames when a RoutineScheduler
 * drives them. The coroutines at the top are small scripts: some write to a Journal, some bump a
 * counter, and some hold a FrameProbe so that `live` equals the number of their frames that still
 * exist. The tests start these scripts, move time by hand with Advance and RunEndOfFrame, and
 * compare the journal, the counters and Count() after a step. A failure is expected to come out of
 * whichever scheduler call was running the routine: Start, Advance or RunEndOfFrame.
 */
#include "RoutineTestKit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

using Engine::Lifetime;
using Engine::NextFrame;
using Engine::Routine;
using Engine::RoutineId;
using Engine::RoutineScheduler;
using Engine::WaitForEndOfFrame;
using Engine::WaitForSeconds;
using RoutineTestKit::FrameProbe;
using RoutineTestKit::Journal;

namespace {

Routine Grandchild(Journal& journal) {
    journal.push_back("grandchild begins");
    co_await WaitForEndOfFrame{};
    journal.push_back("grandchild ends");
}

Routine Child(Journal& journal) {
    journal.push_back("child begins");
    co_await WaitForSeconds{0.5f};
    journal.push_back("child waited");
    co_await Grandchild(journal);
    journal.push_back("child ends");
}

Routine Parent(Journal& journal) {
    journal.push_back("parent begins");
    co_await Child(journal);
    journal.push_back("parent resumed");
    co_await NextFrame{};
    journal.push_back("parent next frame");
}

// Never suspends; the co_return is what makes this function a coroutine.
Routine Instant(int& runs) {
    ++runs;
    co_return;
}

Routine AwaitsInstantChildren(int& runs, bool& finished) {
    co_await Instant(runs);
    co_await Instant(runs);
    finished = true;
}

// The probe is a parameter because parameters are copied into the frame when the coroutine is
// called. It therefore counts the frame even if the body has not begun, which a local such as the
// one in ParkedChild could not do.
Routine Parked(FrameProbe probe) {
    (void)probe;
    co_await WaitForSeconds{1000.0f};
}

Routine ParkedChild(int& live) {
    const FrameProbe probe(live);
    co_await WaitForSeconds{1000.0f};
}

Routine ParentOfParked(int& live) {
    const FrameProbe probe(live);
    co_await ParkedChild(live);
}

Routine FailsAfter(float seconds, int& live) {
    const FrameProbe probe(live);
    co_await WaitForSeconds{seconds};
    throw std::runtime_error("child failed");
}

Routine CatchesItsChild(Journal& journal, int& live) {
    try {
        co_await FailsAfter(0.5f, live);
        journal.push_back("not reached");
    } catch (const std::runtime_error& error) {
        journal.push_back(error.what());
    }
    // This wait stands after the handler because the language forbids co_await inside a catch
    // block. It also shows that a parent can suspend again after it caught its child's failure.
    co_await NextFrame{};
    journal.push_back("parent goes on");
}

// Has no try block, so the child's exception passes through this frame as well and ends the whole
// chain.
Routine LetsItsChildFail(int& live) {
    const FrameProbe probe(live);
    co_await FailsAfter(0.5f, live);
}

Routine FailsAtOnce(int& live) {
    const FrameProbe probe(live);
    throw std::runtime_error("at once");
    // Unreachable, but needed: without a co_ keyword this would be a plain function that throws
    // while the argument of Start is evaluated, and Start itself would never be tested.
    co_return;
}

// A wait of zero seconds must still suspend until a later Advance. If it went on at once, this
// loop would never hand control back.
Routine ZeroLoop(int& resumptions) {
    while (true) {
        co_await WaitForSeconds{0.0f};
        ++resumptions;
    }
}

Routine FailsOnResume(int& live) {
    const FrameProbe probe(live);
    co_await WaitForSeconds{0.0f};
    throw std::runtime_error("on resume");
}

Routine FailsAtEndOfFrame(int& live) {
    const FrameProbe probe(live);
    co_await WaitForEndOfFrame{};
    throw std::runtime_error("at end of frame");
}

Routine NextFrameCounter(int& resumptions) {
    co_await NextFrame{};
    ++resumptions;
}

Routine AwaitsAnEmptyRoutine() { co_await Routine{}; }

// Stops the routine it is itself running in, then throws. The owner is used only as an address
// that matches the one given to Start.
Routine StopsItsOwnerThenFails(RoutineScheduler& scheduler, const void* owner, int& live) {
    const FrameProbe probe(live);
    scheduler.StopAll(owner);
    throw std::runtime_error("after stop");
    co_return;
}

Routine ParentOfAFailingStopper(RoutineScheduler& scheduler, const void* owner, int& live) {
    const FrameProbe probe(live);
    co_await StopsItsOwnerThenFails(scheduler, owner, live);
}

} // namespace

TEST(Routine, OwnsItsFrameUntilStarted) {
    int live = 0;
    {
        Routine routine = Parked(FrameProbe(live));
        EXPECT_EQ(live, 1);
        Routine moved = std::move(routine);
        EXPECT_FALSE(routine.Valid()); // NOLINT(bugprone-use-after-move): moved-from is empty
        EXPECT_TRUE(moved.Valid());
        // Assigning over a routine that still holds a frame must free that frame: live goes from 1
        // to 2 while the new one is made, then back to 1.
        moved = Parked(FrameProbe(live));
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

TEST(Routine, ChildRunsInPlaceOfItsParentUntilItFinishes) {
    Journal journal;
    RoutineScheduler scheduler;
    scheduler.Start(Parent(journal), {});
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins"}));
    // An awaited child does not count as a routine of its own; the chain of parent and child is
    // one entry.
    EXPECT_EQ(scheduler.Count(), 1u);

    scheduler.Advance(0.25f, 0.25f);
    EXPECT_EQ(journal.size(), 2u);
    // The two steps add up to exactly 0.5, the child's wait, because 0.25 and 0.5 have exact float
    // values. The child then goes straight on into the grandchild within the same call.
    scheduler.Advance(0.25f, 0.25f);
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins", "child waited", "grandchild begins"}));
    // One call unwinds two levels: the grandchild ends, the child ends after it, and the parent
    // runs until its own NextFrame.
    scheduler.RunEndOfFrame();
    EXPECT_EQ(journal, (Journal{"parent begins", "child begins", "child waited", "grandchild begins", "grandchild ends",
                                "child ends", "parent resumed"}));
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_EQ(journal.back(), "parent next frame");
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(Routine, ChildThatNeverWaitsLetsTheParentGoOnAtOnce) {
    int runs = 0;
    bool finished = false;
    RoutineScheduler scheduler;
    scheduler.Start(AwaitsInstantChildren(runs, finished), {});
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(finished);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(Routine, EndingTheParentFreesTheChildItAwaits) {
    // Runs the same check for both ways to end a routine. Stop(id) must free the frames before it
    // returns, while for an ended owner the test lets one Advance pass before it looks.
    for (const bool byOwner : {false, true}) {
        SCOPED_TRACE(byOwner ? "owner gone" : "stopped");
        Lifetime owner;
        int live = 0;
        RoutineScheduler scheduler;
        const RoutineId id = scheduler.Start(ParentOfParked(live), {&owner, owner.Watch()});
        // One probe in the parent and one in the awaited child.
        ASSERT_EQ(live, 2);
        if (byOwner) {
            owner.End();
            scheduler.Advance(0.0f, 0.0f);
        } else {
            scheduler.Stop(id);
        }
        EXPECT_EQ(live, 0);
        EXPECT_EQ(scheduler.Count(), 0u);
    }
}

TEST(Routine, ChildFailureIsThrownAtTheParentsAwait) {
    Journal journal;
    int live = 0;
    RoutineScheduler scheduler;
    scheduler.Start(CatchesItsChild(journal, live), {});
    scheduler.Advance(1.0f, 1.0f);
    EXPECT_EQ(journal, (Journal{"child failed"}));
    // The only probe here sits in the child, so 0 means that its frame is gone while the parent is
    // still waiting.
    EXPECT_EQ(live, 0);
    scheduler.RunEndOfFrame();
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_EQ(journal.back(), "parent goes on");
}

TEST(Routine, UncaughtChildFailureEndsTheWholeRoutine) {
    int live = 0;
    RoutineScheduler scheduler;
    scheduler.Start(LetsItsChildFail(live), {});
    ASSERT_EQ(live, 2);
    EXPECT_THROW(scheduler.Advance(1.0f, 1.0f), std::runtime_error);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(Routine, ChildThatStopsItsRoutineAndThenFailsStillReportsTheFailure) {
    const int owner = 0;
    int live = 0;
    RoutineScheduler scheduler;
    // The same address goes to the routine and to Start, so StopAll hits the routine that is
    // calling it. The exception must still leave Start, and both frames must be freed although the
    // stop came from inside them.
    EXPECT_THROW(scheduler.Start(ParentOfAFailingStopper(scheduler, &owner, live), {&owner, {}}), std::runtime_error);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(RoutineScheduler, FailureBeforeTheFirstWaitLeavesStart) {
    int live = 0;
    RoutineScheduler scheduler;
    EXPECT_THROW(scheduler.Start(FailsAtOnce(live), {}), std::runtime_error);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(RoutineScheduler, FailureLeavesAdvanceAndTheRoutinesNotReachedResumeNextTime) {
    int before = 0;
    int after = 0;
    int live = 0;
    RoutineScheduler scheduler;
    scheduler.Start(ZeroLoop(before), {});
    scheduler.Start(FailsOnResume(live), {});
    scheduler.Start(ZeroLoop(after), {});
    // Routines resume in the order they were started. The first loop has run when the second
    // routine throws, and the third is not reached, hence 1 and 0 below.
    EXPECT_THROW(scheduler.Advance(0.0f, 0.0f), std::runtime_error);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(live, 0);
    // Only the failed routine is dropped; both loops stay and resume in the next Advance.
    EXPECT_EQ(scheduler.Count(), 2u);
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 1);
}

TEST(RoutineScheduler, FailureAtTheEndOfAFrameStillEndsThatFrame) {
    int live = 0;
    int resumptions = 0;
    RoutineScheduler scheduler;
    scheduler.Start(NextFrameCounter(resumptions), {});
    scheduler.Start(FailsAtEndOfFrame(live), {});
    // This Advance does not resume the counter, although it awaited NextFrame earlier: a frame end
    // has to come in between.
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_THROW(scheduler.RunEndOfFrame(), std::runtime_error);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(resumptions, 0);
    // If the exception had cut the frame end short, the counter would still be waiting here and
    // stay at 0.
    scheduler.Advance(0.0f, 0.0f);
    EXPECT_EQ(resumptions, 1);
}

TEST(RoutineScheduler, StartRefusesEmptyRoutines) {
    RoutineScheduler scheduler;
    EXPECT_THROW(scheduler.Start(Routine{}, {}, "Spawn"), std::invalid_argument);
    try {
        scheduler.Start(AwaitsAnEmptyRoutine(), {});
        // ADD_FAILURE records the failure without leaving the test, so the Count check below still
        // runs.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("empty Routine"), std::string::npos) << error.what();
    }
    EXPECT_EQ(scheduler.Count(), 0u);
}
