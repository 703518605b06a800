// Cost of one frame's routine steps (Advance + RunEndOfFrame) with many live routines.
#include "engine/routine/RoutineScheduler.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using Engine::NextFrame;
using Engine::Routine;
using Engine::RoutineScheduler;
using Engine::WaitForSeconds;

namespace {

constexpr int RoutineCount = 10'000;
constexpr float FrameTime = 1.0f / 60.0f;

Routine EveryFrame(std::int64_t& resumptions) {
    while (true) {
        co_await NextFrame{};
        ++resumptions;
    }
}

Routine EverySeconds(float seconds, std::int64_t& resumptions) {
    while (true) {
        co_await WaitForSeconds{seconds};
        ++resumptions;
    }
}

// Runs frames and fails the benchmark if the routines were not resumed as often as they
// should have been, so a fast but wrong scheduler cannot pass for a fast one.
void RunFrames(benchmark::State& state, RoutineScheduler& scheduler, const std::int64_t& resumptions,
               std::int64_t expectedPerFrame) {
    const std::int64_t before = resumptions;
    std::int64_t frames = 0;
    for (auto _ : state) {
        scheduler.Advance(FrameTime, FrameTime);
        scheduler.RunEndOfFrame();
        ++frames;
    }
    const std::int64_t resumed = resumptions - before;
    if (expectedPerFrame > 0 && resumed != expectedPerFrame * frames) {
        state.SkipWithError("routines were not resumed once per frame");
    }
    state.SetItemsProcessed(resumed);
    state.counters["routines"] = RoutineCount;
}

void BM_NextFrameLoops(benchmark::State& state) {
    std::int64_t resumptions = 0;
    RoutineScheduler scheduler;
    for (int i = 0; i < RoutineCount; ++i) {
        scheduler.Start(EveryFrame(resumptions), {});
    }
    scheduler.Advance(FrameTime, FrameTime); // past the frame they were started in
    scheduler.RunEndOfFrame();
    RunFrames(state, scheduler, resumptions, RoutineCount);
}
BENCHMARK(BM_NextFrameLoops)->Unit(benchmark::kMicrosecond);

// Each routine waits one frame's worth of scaled time, so every one is due every frame.
void BM_WaitForSecondsLoops(benchmark::State& state) {
    std::int64_t resumptions = 0;
    RoutineScheduler scheduler;
    for (int i = 0; i < RoutineCount; ++i) {
        scheduler.Start(EverySeconds(FrameTime, resumptions), {});
    }
    RunFrames(state, scheduler, resumptions, RoutineCount);
}
BENCHMARK(BM_WaitForSecondsLoops)->Unit(benchmark::kMicrosecond);

// Second-long waits: about one routine in 60 is due each frame, the rest are only checked.
void BM_MostlyWaiting(benchmark::State& state) {
    std::int64_t resumptions = 0;
    RoutineScheduler scheduler;
    for (int i = 0; i < RoutineCount; ++i) {
        scheduler.Start(EverySeconds(1.0f, resumptions), {});
        if (i % (RoutineCount / 60) == RoutineCount / 60 - 1) {
            scheduler.Advance(FrameTime, FrameTime); // spread the due times over a second
        }
    }
    RunFrames(state, scheduler, resumptions, 0);
}
BENCHMARK(BM_MostlyWaiting)->Unit(benchmark::kMicrosecond);

} // namespace
