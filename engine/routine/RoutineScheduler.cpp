#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

// Float deltas summed frame by frame can land a hair short of a wait's end (0.1f three
// times is less than 0.3f); a wait this close to its end counts as over.
double Tolerance(double seconds) { return 1e-6 * std::max(1.0, seconds); }

void CheckDelta(float delta, const char* name) {
    if (!std::isfinite(delta) || delta < 0.0f) {
        throw std::invalid_argument(std::string("RoutineScheduler::Advance: ") + name +
                                    " must be finite and not negative, got " + std::to_string(delta));
    }
}

} // namespace

// While one is alive, entry indices held up the call stack stay valid (no compaction).
class RoutineScheduler::NestingGuard {
public:
    explicit NestingGuard(RoutineScheduler& scheduler) : _scheduler(scheduler) { ++_scheduler._nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    ~NestingGuard() { --_scheduler._nesting; }

private:
    RoutineScheduler& _scheduler;
};

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineId RoutineScheduler::Start(Routine routine, RoutineOwner owner, std::string name) {
    if (!routine.Valid()) {
        throw std::invalid_argument("RoutineScheduler::Start(\"" + name +
                                    "\"): the routine is empty (default-constructed or moved from)");
    }
    if (routine.Done()) {
        throw std::invalid_argument("RoutineScheduler::Start(\"" + name + "\"): the routine has already finished");
    }
    if (owner.watch.Expired()) {
        return {};
    }
    const RoutineId id(++_lastId);
    _idsByOwner[owner.key].push_back(id.Value());
    _entries.push_back(Entry{id, std::move(routine), std::move(owner), std::move(name)});
    Resume(_entries.size() - 1);
    CompactIfWorthIt();
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (const std::size_t index = Find(id); index != NotFound) {
        StopAt(index);
    }
    CompactIfWorthIt();
}

void RoutineScheduler::StopByName(const void* owner, std::string_view name) {
    if (name.empty()) {
        throw std::invalid_argument(
            "RoutineScheduler::StopByName: the name is empty; stop anonymous routines by id or with StopAll");
    }
    // Routines started while these stop (by destructors in their bodies) are not affected.
    for (const std::uint64_t id : OwnedIds(owner)) {
        if (const std::size_t index = Find(RoutineId(id)); index != NotFound && _entries[index].name == name) {
            StopAt(index);
        }
    }
    CompactIfWorthIt();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (const std::uint64_t id : OwnedIds(owner)) {
        if (const std::size_t index = Find(RoutineId(id)); index != NotFound) {
            StopAt(index);
        }
    }
    CompactIfWorthIt();
}

// A copy: stopping may start routines of the same owner, and those are not stopped by this call.
std::vector<std::uint64_t> RoutineScheduler::OwnedIds(const void* owner) const {
    const auto found = _idsByOwner.find(owner);
    return found != _idsByOwner.end() ? found->second : std::vector<std::uint64_t>{};
}

void RoutineScheduler::StopEverything() {
    // Also catches routines that destructors in the stopped bodies start.
    for (std::size_t index = 0; index < _entries.size(); ++index) {
        StopAt(index);
    }
    CompactIfWorthIt();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const std::size_t index = Find(id);
    if (index == NotFound) {
        return false;
    }
    const Entry& entry = _entries[index];
    return entry.routine.Valid() && !entry.stopped && !entry.owner.watch.Expired();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) {
        return entry.routine.Valid() && !entry.stopped && !entry.owner.watch.Expired();
    }));
}

void RoutineScheduler::Advance(float scaledDelta, float unscaledDelta) {
    CheckDelta(scaledDelta, "scaledDelta");
    CheckDelta(unscaledDelta, "unscaledDelta");
    RejectNestedStep("Advance");
    _scaledClock += scaledDelta;
    _realClock += unscaledDelta;
    {
        NestingGuard guard(*this);
        const std::size_t count = _entries.size(); // routines started from here on wait for the next step
        for (std::size_t index = 0; index < count; ++index) {
            const Entry& entry = _entries[index];
            if (!entry.routine.Valid()) {
                continue;
            }
            if (entry.owner.watch.Expired()) {
                Destroy(index);
            } else if (DueInAdvance(entry)) {
                Resume(index);
            }
        }
    }
    CompactIfWorthIt();
}

void RoutineScheduler::RunEndOfFrame() {
    RejectNestedStep("RunEndOfFrame");
    try {
        NestingGuard guard(*this);
        const std::size_t count = _entries.size();
        for (std::size_t index = 0; index < count; ++index) {
            const Entry& entry = _entries[index];
            if (!entry.routine.Valid()) {
                continue;
            }
            if (entry.owner.watch.Expired()) {
                Destroy(index);
            } else if (entry.waitKind == RoutineWaitKind::EndOfFrame) {
                Resume(index);
            }
        }
    } catch (...) {
        ++_framesEnded; // the frame is over even though a routine failed in it
        throw;
    }
    ++_framesEnded;
    CompactIfWorthIt();
}

void RoutineScheduler::RejectNestedStep(const char* step) const {
    if (_nesting > 0) {
        throw std::logic_error(std::string("RoutineScheduler::") + step +
                               " called from inside a routine (or a destructor in one)");
    }
}

void RoutineScheduler::Resume(std::size_t index) {
    {
        NestingGuard guard(*this);
        Entry& entry = _entries[index];
        entry.running = true;
        entry.waitKind = RoutineWaitKind::None;
        entry.routine.Resume(); // may start routines, which moves the entries: index them afresh
        _entries[index].running = false;
    }
    Settle(index);
}

// After a resumption: free the frame of a finished, stopped or orphaned routine (and pass
// on its failure), or note what it waits for now.
void RoutineScheduler::Settle(std::size_t index) {
    Entry& entry = _entries[index];
    if (entry.routine.Done() || entry.stopped || entry.owner.watch.Expired()) {
        const std::exception_ptr error = entry.routine.TakeException();
        Destroy(index);
        if (error) {
            std::rethrow_exception(error);
        }
        return;
    }
    Schedule(entry, entry.routine.TakeWait());
}

void RoutineScheduler::Schedule(Entry& entry, RoutineWait wait) {
    entry.waitKind = wait.kind;
    switch (wait.kind) {
    case RoutineWaitKind::ScaledSeconds: entry.dueTime = _scaledClock + wait.seconds - Tolerance(wait.seconds); break;
    case RoutineWaitKind::RealSeconds: entry.dueTime = _realClock + wait.seconds - Tolerance(wait.seconds); break;
    case RoutineWaitKind::NextFrame: entry.waitFrame = _framesEnded; break;
    case RoutineWaitKind::EndOfFrame: break;
    case RoutineWaitKind::None: throw std::logic_error("RoutineScheduler: a routine suspended without a wait");
    }
}

bool RoutineScheduler::DueInAdvance(const Entry& entry) const {
    switch (entry.waitKind) {
    case RoutineWaitKind::ScaledSeconds: return _scaledClock >= entry.dueTime;
    case RoutineWaitKind::RealSeconds: return _realClock >= entry.dueTime;
    case RoutineWaitKind::NextFrame: return _framesEnded > entry.waitFrame;
    case RoutineWaitKind::EndOfFrame:
    case RoutineWaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::StopAt(std::size_t index) {
    Entry& entry = _entries[index];
    if (!entry.routine.Valid() || entry.stopped) {
        return;
    }
    if (entry.running) {
        // Its body is on the call stack: it ends at its next suspension (see Settle).
        entry.stopped = true;
        entry.routine.Cancel();
        return;
    }
    Destroy(index);
}

void RoutineScheduler::Destroy(std::size_t index) {
    NestingGuard guard(*this);
    Entry& entry = _entries[index];
    entry.stopped = true;
    entry.waitKind = RoutineWaitKind::None;
    entry.name.clear();
    ++_destroyedEntries;
    Disown(entry);
    // Freed at the end of this scope, running the destructors of the body's locals, which may
    // call back into this scheduler: `entry` is not touched after this line.
    const Routine frame = std::move(entry.routine);
}

void RoutineScheduler::Disown(const Entry& entry) {
    const auto found = _idsByOwner.find(entry.owner.key);
    if (found == _idsByOwner.end()) {
        return;
    }
    std::vector<std::uint64_t>& ids = found->second;
    if (const auto id = std::find(ids.begin(), ids.end(), entry.id.Value()); id != ids.end()) {
        ids.erase(id);
    }
    if (ids.empty()) {
        _idsByOwner.erase(found);
    }
}

std::size_t RoutineScheduler::Find(RoutineId id) const {
    if (!id.Valid()) {
        return NotFound;
    }
    const auto found =
        std::lower_bound(_entries.begin(), _entries.end(), id.Value(),
                         [](const Entry& entry, std::uint64_t value) { return entry.id.Value() < value; });
    if (found == _entries.end() || found->id != id) {
        return NotFound;
    }
    return static_cast<std::size_t>(found - _entries.begin());
}

void RoutineScheduler::CompactIfWorthIt() {
    if (_nesting > 0 || _destroyedEntries == 0 || _destroyedEntries * 2 < _entries.size()) {
        return;
    }
    _entries.erase(
        std::remove_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return !entry.routine.Valid(); }),
        _entries.end());
    _destroyedEntries = 0;
}

} // namespace Engine
