/*
 * Checks the ways a routine is stopped from outside: by id, by name and owner, by owner, by the
 * end of the owner's Lifetime, all at once, and by destroying the scheduler. Bodies hold a
 * FrameProbe, so a live count back at 0 shows that the coroutine frame was freed and not merely
 * left unresumed. Resumption counts show that a stopped body did not run again. Loops started
 * before the first Advance resume for the first time in the second frame, hence the pairs of
 * RunFrame calls.
 */
#include "RoutineTestKit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Lifetime;
using Engine::NextFrame;
using Engine::Routine;
using Engine::RoutineId;
using Engine::RoutineOwner;
using Engine::RoutineScheduler;
using Engine::WaitForEndOfFrame;
using Engine::WaitForSeconds;
using RoutineTestKit::FrameProbe;
using RoutineTestKit::Loop;
using RoutineTestKit::Tally;
using RoutineTestKit::Journal;
using RoutineTestKit::RunFrame;

namespace {

Routine LongWait(Tally& tally) {
    const FrameProbe probe(tally.live);
    co_await WaitForSeconds{100.0f};
    ++tally.resumptions;
}

// The probe is a parameter, so it lives in the coroutine frame even if the body never begins. A
// local would not be constructed in that case, and the test could not see whether the frame was
// freed.
Routine Parked(FrameProbe probe) {
    (void)probe;
    co_await WaitForSeconds{1000.0f};
}

// Has no wait, so it finishes inside Start; the co_return is what makes it a coroutine.
Routine Instant(int& runs) {
    ++runs;
    co_return;
}

Routine Ticks(Journal& journal, int index) {
    while (true) {
        co_await NextFrame{};
        journal.push_back(std::to_string(index));
    }
}

Routine ParkedChild(int& live) {
    const FrameProbe probe(live);
    co_await WaitForSeconds{1000.0f};
}

// Adds 2 to the live count, one for its own frame and one for the child's, so a stop that frees
// only one of them shows.
Routine ParentOfParked(int& live) {
    const FrameProbe probe(live);
    co_await ParkedChild(live);
}

// Its state depends on how far the frame has run: after Advance alone it still waits for the end
// of the frame, after RunEndOfFrame it is in a timed wait.
Routine ParkedUntilEndOfFrame(int& live) {
    const FrameProbe probe(live);
    co_await WaitForEndOfFrame{};
    co_await WaitForSeconds{1000.0f};
}

// Starts a routine from a destructor, as a body's local might while the scene tears down.
struct StartsAnotherWhenDestroyed {
    RoutineScheduler* scheduler;
    int* live;
    StartsAnotherWhenDestroyed(RoutineScheduler& s, int& l) : scheduler(&s), live(&l) {}
    // A copy would start one more routine when it is destroyed.
    StartsAnotherWhenDestroyed(const StartsAnotherWhenDestroyed&) = delete;
    StartsAnotherWhenDestroyed& operator=(const StartsAnotherWhenDestroyed&) = delete;
    // Runs while the scheduler is freeing the frame that holds this object, so Start is called in
    // the middle of a stop or of the scheduler's own destructor.
    ~StartsAnotherWhenDestroyed() { scheduler->Start(Parked(FrameProbe(*live)), {}); }
};

Routine StartsAnotherWhenFreed(RoutineScheduler& scheduler, int& live) {
    const FrameProbe probe(live);
    const StartsAnotherWhenDestroyed onExit(scheduler, live);
    co_await WaitForSeconds{1000.0f};
}

// One routine in each state a scene can leave behind.
void StartOneOfEachKind(RoutineScheduler& scheduler, int& live, Tally& tally) {
    scheduler.Start(Loop(tally), {});
    scheduler.Start(LongWait(tally), {});
    scheduler.Start(ParentOfParked(live), {});
    scheduler.Start(ParkedUntilEndOfFrame(live), {});
    scheduler.Start(StartsAnotherWhenFreed(scheduler, live), {});
}

} // namespace

TEST(RoutineScheduler, StopMidWaitFreesTheFrameAndItNeverResumes) {
    Tally tally;
    RoutineScheduler scheduler;
    const RoutineId id = scheduler.Start(Loop(tally), {});
    ASSERT_TRUE(id.Valid());
    RunFrame(scheduler);
    RunFrame(scheduler);
    ASSERT_EQ(tally.resumptions, 1);
    EXPECT_TRUE(scheduler.IsRunning(id));

    scheduler.Stop(id);
    EXPECT_EQ(tally.live, 0);
    EXPECT_FALSE(scheduler.IsRunning(id));
    EXPECT_EQ(scheduler.Count(), 0u);
    // Stopping the same id again, or an id that was never given out, does nothing.
    scheduler.Stop(id);
    scheduler.Stop(RoutineId{});
    RunFrame(scheduler);
    RunFrame(scheduler);
    EXPECT_EQ(tally.resumptions, 1);
}

TEST(RoutineScheduler, StopByNameStopsEveryRoutineOfThatNameAndOwnerOnly) {
    // The owners hold equal values and differ only by address, so a mix-up between them would
    // show.
    const int ownerA = 0;
    const int ownerB = 0;
    struct Started {
        const void* owner;
        const char* name;
        bool stopped;
    };
    const std::vector<Started> started = {
        {&ownerA, "BarricadeTime", true},  {&ownerA, "SkipFrame", false}, {&ownerA, "BarricadeTime", true},
        {&ownerB, "BarricadeTime", false}, {&ownerA, "", false},
    };
    // Sized before the loop because each routine keeps a reference to its element, and growing the
    // vector would move them.
    std::vector<Tally> tallies(started.size());
    std::vector<RoutineId> ids;
    RoutineScheduler scheduler;
    for (std::size_t i = 0; i < started.size(); ++i) {
        ids.push_back(scheduler.Start(Loop(tallies[i]), {started[i].owner, {}}, started[i].name));
    }

    // An empty name is refused rather than matched against routines started without one; the fifth
    // row is such a routine, and all five are still there afterwards.
    EXPECT_THROW(scheduler.StopByName(&ownerA, ""), std::invalid_argument);
    EXPECT_EQ(scheduler.Count(), started.size());
    scheduler.StopByName(&ownerA, "BarricadeTime");
    RunFrame(scheduler);
    RunFrame(scheduler);
    for (std::size_t i = 0; i < started.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scheduler.IsRunning(ids[i]), !started[i].stopped);
        EXPECT_EQ(tallies[i].live, started[i].stopped ? 0 : 1);
        EXPECT_EQ(tallies[i].resumptions, started[i].stopped ? 0 : 1);
    }
}

TEST(RoutineScheduler, StopAllStopsOneOwnersRoutines) {
    const int ownerA = 0;
    const int ownerB = 0;
    Tally a1;
    Tally a2;
    Tally b;
    RoutineScheduler scheduler;
    scheduler.Start(Loop(a1), {&ownerA, {}}, "Attack");
    scheduler.Start(Loop(b), {&ownerB, {}});
    scheduler.Start(LongWait(a2), {&ownerA, {}});
    scheduler.StopAll(&ownerA);
    EXPECT_EQ(a1.live + a2.live, 0);
    EXPECT_EQ(b.live, 1);
    EXPECT_EQ(scheduler.Count(), 1u);
}

TEST(RoutineScheduler, RoutinesOfAnOwnerThatIsGoneAreFreedWithoutResuming) {
    Lifetime owner;
    // Kept in a variable so the same owner, with its watch, can be used again after the Lifetime
    // has ended.
    const RoutineOwner owned{&owner, owner.Watch()};
    Tally looping;
    Tally waiting;
    RoutineScheduler scheduler;
    const RoutineId loopId = scheduler.Start(Loop(looping), owned);
    const RoutineId waitId = scheduler.Start(LongWait(waiting), owned);
    RunFrame(scheduler);
    RunFrame(scheduler);
    ASSERT_EQ(looping.resumptions, 1);

    owner.End();
    // The ids and the count reflect the owner's end at once, before another step runs.
    EXPECT_FALSE(scheduler.IsRunning(loopId));
    EXPECT_FALSE(scheduler.IsRunning(waitId));
    EXPECT_EQ(scheduler.Count(), 0u);
    // Long enough to make the 100 second wait due, so only the ended owner keeps that routine from
    // resuming.
    scheduler.Advance(1000.0f, 1000.0f);
    EXPECT_EQ(looping.resumptions, 1);
    EXPECT_EQ(waiting.resumptions, 0);
    EXPECT_EQ(looping.live + waiting.live, 0);

    int live = 0;
    // Start refuses an owner that has ended: the id is invalid, and live returns to 0 because the
    // frame goes with its probe.
    const RoutineId late = scheduler.Start(Parked(FrameProbe(live)), owned);
    EXPECT_FALSE(late.Valid());
    EXPECT_EQ(live, 0);
}

TEST(RoutineScheduler, IdsOfFinishedRoutinesNameNothing) {
    int runs = 0;
    RoutineScheduler scheduler;
    const RoutineId finished = scheduler.Start(Instant(runs), {});
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(finished.Valid());
    EXPECT_FALSE(scheduler.IsRunning(finished));
    EXPECT_EQ(scheduler.Count(), 0u);

    Tally tally;
    const RoutineId next = scheduler.Start(Loop(tally), {});
    // A new routine does not get the id of a finished one, so stopping the old id leaves the new
    // routine alone.
    EXPECT_NE(next, finished);
    scheduler.Stop(finished);
    EXPECT_TRUE(scheduler.IsRunning(next));
}

TEST(RoutineScheduler, StoppingManyKeepsTheOthersRunningInStartOrder) {
    Journal journal;
    std::vector<RoutineId> ids;
    ids.reserve(100);
    RoutineScheduler scheduler;
    for (int i = 0; i < 100; ++i) {
        ids.push_back(scheduler.Start(Ticks(journal, i), {}));
    }
    // Stops every other routine, so gaps lie all through the list and the 50 left must still
    // resume in start order.
    for (int i = 0; i < 100; i += 2) {
        scheduler.Stop(ids[i]);
    }
    RunFrame(scheduler);
    RunFrame(scheduler);
    Journal odd;
    for (int i = 1; i < 100; i += 2) {
        odd.push_back(std::to_string(i));
    }
    EXPECT_EQ(journal, odd);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(scheduler.IsRunning(ids[i]), i % 2 == 1) << i;
    }

    scheduler.Stop(ids[51]);
    journal.clear();
    RunFrame(scheduler);
    // The odd numbers start at 1, so index 25 holds 1 + 2 * 25 = 51, the routine just stopped.
    odd.erase(odd.begin() + 25);
    EXPECT_EQ(journal, odd);
}

TEST(RoutineScheduler, StopEverythingFreesEveryFrameAndLeavesTheSchedulerUsable) {
    int live = 0;
    Tally tally;
    Tally after;
    RoutineScheduler scheduler;
    StartOneOfEachKind(scheduler, live, tally);
    scheduler.Advance(0.0f, 0.0f);
    ASSERT_EQ(live, 4);
    ASSERT_EQ(tally.live, 2);

    // Freeing one of these frames starts another routine, which must not survive the call either,
    // or live would end at 1.
    scheduler.StopEverything();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(tally.live, 0);
    EXPECT_EQ(scheduler.Count(), 0u);

    scheduler.Start(Loop(after), {});
    RunFrame(scheduler);
    RunFrame(scheduler);
    EXPECT_EQ(after.resumptions, 1);
}

TEST(RoutineScheduler, DestroyingTheSchedulerFreesEveryFrame) {
    int live = 0;
    Tally tally;
    {
        // The inner scope runs the scheduler's destructor before the counts are checked, while the
        // counters it touches still exist.
        RoutineScheduler scheduler;
        StartOneOfEachKind(scheduler, live, tally);
        RunFrame(scheduler);
        ASSERT_EQ(live, 4);
        ASSERT_EQ(tally.live, 2);
    }
    EXPECT_EQ(live, 0);
    EXPECT_EQ(tally.live, 0);
}
