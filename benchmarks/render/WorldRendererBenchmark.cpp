/*
 * Times WorldRenderer drawing a crowded campaign scene at a fixed 720 x 1280. Battlefield starts a
 * GameSession, spawns creatures through the game's own pools and spawner, and runs some frames;
 * WorldDraw then times nothing but repeated draws of that scene. No session frame runs inside the
 * timed loop, so each iteration draws the crowd as the setup left it.
 */
#include "apps/gl/GlHeaders.h"
#include "apps/gl/OffscreenContext.h"
#include "apps/render/WorldRenderer.h"
#include "apps/session/GameSession.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "game/combat/MonoMeleeSoldier.h"
#include "game/combat/MonoMeleeZombie.h"
#include "game/combat/MonoMutantZombie.h"
#include "game/combat/MonoRangeSoldier.h"
#include "game/combat/MonoRangeZombie.h"
#include "game/spawning/IEntitySpawner.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int Width = 720;
constexpr int Height = 1280;

// The campaign's game scene with `count` living creatures of every kind spread over the first
// level's ground.
class Battlefield {
public:
    explicit Battlefield(int count) : _session(Options()) {
        _session.App().GetScreen().SetSize(Width, Height);
        _session.RunFrames(2);
        Engine::Scene& scene = _session.Active();
        for (int i = 0; i < count; ++i) {
            // Rows of 40 run along x from -6 to 6 and are stacked along z from -4 towards 16. With
            // 250 creatures, number 249 is column 9 of row 6: x = -6 + 12 * 9 / 39 = -3.2 and z =
            // -4 + 20 * 6 / 6.25 = 15.2. The max stops counts under 40 from dividing by less than
            // 1.
            const Engine::Vector3 at(-6.0f + 12.0f * static_cast<float>(i % 40) / 39.0f, 0.0f,
                                     -4.0f + 20.0f * static_cast<float>(i / 40) / std::max(1.0f, count / 40.0f));
            switch (i % 5) {
            case 0: Place<MonoMeleeZombie>(scene, at, ECreatureType::Zombies); break;
            case 1: Place<MonoRangeZombie>(scene, at, ECreatureType::Zombies); break;
            case 2: Place<MonoMutantZombie>(scene, at, ECreatureType::Zombies); break;
            case 3: Place<MonoMeleeSoldier>(scene, at, ECreatureType::Soldiers); break;
            default: Place<MonoRangeSoldier>(scene, at, ECreatureType::Soldiers); break;
            }
        }
        // Past the pop-in, so every creature is drawn at full size.
        _session.RunFrames(15);
    }

    Engine::Scene& Scene() { return _session.Active(); }

private:
    static SessionOptions Options() {
        SessionOptions options;
        options.assets = {std::filesystem::path(HORDE_SOURCE_DIR) / "assets"};
        options.saveDirectory = std::filesystem::temp_directory_path() / "horde-render-benchmark";
        options.startScene = "Game";
        options.writeAnalytics = false;
        options.logLevel = Engine::LogLevel::Warning;
        return options;
    }

    template <class T>
    static void Place(Engine::Scene& scene, Engine::Vector3 at, ECreatureType side) {
        auto& pool = scene.Container().Resolve<Engine::ObjectPool<T>>();
        scene.Container().Resolve<IEntitySpawner>().PerformInitializeInstance(pool.Spawn(), at, pool, side, 1);
    }

    GameSession _session;
};

void WorldDraw(benchmark::State& state) {
    // Declared first, so the context exists before the session and renderer are built and outlives
    // both.
    OffscreenContext context(Width, Height);
    Battlefield battlefield(static_cast<int>(state.range(0)));
    WorldRenderer renderer;
    const Viewport viewport{0, 0, Width, Height};
    for (auto _ : state) {
        renderer.Draw(battlefield.Scene(), viewport);
        // GL calls may only queue work; waiting here puts the drawing itself inside the measured
        // time.
        glFinish();
    }
    state.counters["drawCalls"] = renderer.LastDrawCalls();
}

} // namespace

BENCHMARK(WorldDraw)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
