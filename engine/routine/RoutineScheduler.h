#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineId.h"
#include "engine/routine/RoutineOwner.h"
#include "engine/routine/RoutineWait.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// Runs the timed routines of one scene and owns every coroutine frame they use.
//
// Each frame calls Advance (the routine step) and later RunEndOfFrame (the end-of-frame
// step). Routines due in the same step resume in the order they were started; one started
// during a step is not resumed by that step. A wait of S seconds awaited when its clock
// reads T is due once the clock reaches T + S (less a tiny tolerance for float deltas).
//
// Routines may start, stop and inspect routines, their own included, while they run. A
// stopped routine never resumes and its frame is freed at once, or, when it is the routine
// currently running, as soon as it suspends. An exception a routine lets out ends that
// routine and leaves the step (or Start) that resumed it; the routines that step had not
// reached yet stay due and resume at the next step of their kind.
//
// Advance and RunEndOfFrame must not be called from inside a routine, and the scheduler
// must not be destroyed from inside one.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the body at once up to its first wait; a body that never waits finishes in here
    // (its id then already answers "not running"). A routine whose owner has already gone is
    // destroyed unrun and gets the invalid id. Throws std::invalid_argument for an empty or
    // finished routine, and rethrows what the body throws before its first wait.
    RoutineId Start(Routine routine, RoutineOwner owner, std::string name = {});

    // Stopping something that is not running (finished, stopped, unknown) does nothing.
    void Stop(RoutineId id);
    // Every running routine of `owner` started under `name`; throws std::invalid_argument for
    // an empty name (anonymous routines are stopped by id or with StopAll).
    void StopByName(const void* owner, std::string_view name);
    void StopAll(const void* owner);
    // Scene teardown: every routine, without resuming any.
    void StopEverything();

    bool IsRunning(RoutineId id) const;
    // Routines started and not yet finished or stopped, whose owner still exists.
    std::size_t Count() const;

    // The routine step: adds the deltas to the scaled and real clocks (throws
    // std::invalid_argument for a negative or non-finite delta), then resumes every routine
    // whose wait is due. With a scaled delta of 0 scaled waits stand still.
    void Advance(float scaledDelta, float unscaledDelta);
    // The end-of-frame step: resumes the routines waiting for the end of this frame.
    void RunEndOfFrame();

private:
    struct Entry {
        RoutineId id;
        Routine routine; // empty once the routine is finished or destroyed
        RoutineOwner owner;
        std::string name;
        RoutineWaitKind waitKind = RoutineWaitKind::None;
        double dueTime = 0.0;        // for waits in seconds, on the clock of that wait
        std::uint64_t waitFrame = 0; // for NextFrame: the frame in which it was awaited
        bool running = false;        // its body is on the call stack
        bool stopped = false;        // stopped or finished; no longer counts as running
    };
    class NestingGuard;

    void RejectNestedStep(const char* step) const;
    void Resume(std::size_t index);
    void Settle(std::size_t index);
    void Schedule(Entry& entry, RoutineWait wait);
    bool DueInAdvance(const Entry& entry) const;
    void StopAt(std::size_t index);
    void Destroy(std::size_t index);
    std::size_t Find(RoutineId id) const; // its index in _entries, or -1 cast to size_t
    std::vector<std::uint64_t> OwnedIds(const void* owner) const;
    void Disown(const Entry& entry);
    void CompactIfWorthIt();

    std::vector<Entry> _entries; // in start order, so ids ascend
    // The ids of each owner's routines not yet destroyed, ascending, for stopping them by owner.
    std::unordered_map<const void*, std::vector<std::uint64_t>> _idsByOwner;
    std::uint64_t _lastId = 0;
    std::size_t _destroyedEntries = 0; // entries in _entries whose routine is gone
    int _nesting = 0;                  // scheduler calls on the stack that hold entry indices
    double _scaledClock = 0.0;
    double _realClock = 0.0;
    std::uint64_t _framesEnded = 0;
};

} // namespace Engine
