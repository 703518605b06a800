// How fast the whole game runs headless on the real campaign: simulated seconds per wall second
// over a full level, and the cost of one frame while the largest crowd of a level is on the field.
#include "BenchSession.h"
#include "LivingCrowd.h"

#include "apps/session/Autoplay.h"
#include "apps/session/GameSession.h"
#include "apps/session/SessionControls.h"
#include "engine/platform/RecordingLogSink.h"
#include "engine/scene/Scene.h"
#include "game/combat/MonoSoldier.h"
#include "game/combat/MonoZombie.h"
#include "game/economy/SaveKeys.h"
#include "game/spawning/IEnergyService.h"
#include "game/spawning/MonoDrawerController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int TopUpgrade = 3;

// One whole level played by the autoplay player, from the splash screen to its result.
void BM_FullLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchSession>(level, TopUpgrade);
        Autoplay player(*bench->session);
        const long long firstFrame = bench->session->App().GetTime().FrameCount();
        state.ResumeTiming();
        const LevelRecord record = player.PlayLevel();
        benchmark::DoNotOptimize(record.coins);
        state.PauseTiming(); // the session's teardown is not the level's
        // Every frame is 1/60 s of the game's clock, frozen menu frames included.
        gameSeconds += static_cast<double>(bench->session->App().GetTime().FrameCount() - firstFrame) / 60.0;
        bench.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullLevel)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The last level's soldiers with the whole energy drawn at once in front of them at the top
// upgrade: every frame while at least 90% of that crowd still stands, a new wave when it thins.
class Crowded {
public:
    explicit Crowded(int level) : _bench(level, TopUpgrade), _controls(*_bench.session) {
        GameSession& session = *_bench.session;
        for (int frame = 0; frame < 600 && session.App().Scenes().ActiveName() != "Game"; ++frame) {
            session.RunFrames(1);
        }
        session.RunFrames(1);
        _controls.Click("PlayButton");
        for (int frame = 0; frame < 600 && !Drawer().Enabled(); ++frame) {
            session.RunFrames(1);
        }
    }

    GameSession& Session() { return *_bench.session; }
    std::size_t Peak() const { return _peak; }

    // Draws a full wave of melee zombies before the soldiers, then lets it reach them.
    void NewWave() {
        Engine::Scene& scene = Session().Active();
        const int energy = scene.Container().Resolve<IEnergyService>().Energy();
        float front = 1e9f;
        for (const MonoSoldier* soldier : scene.FindComponents<MonoSoldier>()) {
            front = std::min(front, soldier->GetTransform().Position().z);
        }
        std::vector<Engine::Vector2> points;
        for (int i = 0; i < energy; ++i) {
            points.push_back(_controls.Project(
                {-3.6f + 1.2f * static_cast<float>(i % 7), 0.0f, front - 3.5f - 1.2f * static_cast<float>(i / 7)}));
        }
        if (!points.empty()) {
            _controls.Drag(points, (Drawer().delay + 0.05f) * static_cast<float>(points.size()));
        }
        _peak = LivingCrowd(scene);
    }
    bool Thinned() { return LivingCrowd(Session().Active()) * 10 < _peak * 9; }

private:
    MonoDrawerController& Drawer() { return *Session().Active().FindComponent<MonoDrawerController>(true); }

    BenchSession _bench;
    SessionControls _controls;
    std::size_t _peak = 0;
};

void BM_FrameAtLargestCrowd(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    auto crowded = std::make_unique<Crowded>(level);
    crowded->NewWave();
    double creatures = 0.0;
    // Only the frame is timed: the crowd is counted and new waves drawn outside it.
    for (auto _ : state) {
        if (crowded->Thinned()) {
            crowded = std::make_unique<Crowded>(level);
            crowded->NewWave();
        }
        const auto start = std::chrono::steady_clock::now();
        crowded->Session().RunFrames(1);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        creatures += static_cast<double>(LivingCrowd(crowded->Session().Active()));
    }
    state.counters["creatures"] = benchmark::Counter(creatures, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameAtLargestCrowd)->Arg(10)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
