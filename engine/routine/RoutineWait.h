#pragma once

namespace Engine {

enum class RoutineWaitKind {
    None,
    ScaledSeconds,
    RealSeconds,
    EndOfFrame,
    NextFrame,
};

// What a suspended routine waits for; recorded by the awaited wait, read by the scheduler.
struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    double seconds = 0.0;
};

} // namespace Engine
