// Cost of the per-frame tween step with a crowd of tweens alive at once, and of
// the churn of short tweens (bullets, flying texts) made and finished every frame.
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

using Engine::Ease;
using Engine::LoopType;
using Engine::SequenceHandle;
using Engine::TweenManager;
using Engine::Vector3;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// count tweens that never end: 40% floats, 40% Vector3s, 20% in sequences of four.
struct Crowd {
    // The tweens hold raw pointers into floats and points, so both vectors get their full size up
    // front and must not be resized, nor the Crowd copied, while the manager runs. For 1000
    // tweens, 200 go into sequences and 800 stay loose, 400 of each type.
    explicit Crowd(std::size_t count) : floats(count), points(count) {
        const std::size_t inSequences = count / 5;
        const std::size_t loose = count - inSequences;
        for (std::size_t i = 0; i < loose; ++i) {
            // Seven durations from 0.5 to 2.0 s, so the loops do not all wrap on the same frame.
            const float duration = 0.5f + static_cast<float>(i % 7) * 0.25f;
            if (i % 2 == 0) {
                float* value = &floats[i];
                manager.To<float>([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, duration)
                    .SetLoops(-1, LoopType::Yoyo);
            } else {
                Vector3* point = &points[i];
                manager.To<Vector3>([point] { return *point; }, [point](Vector3 v) { *point = v; },
                                    Vector3(1.0f, 2.0f, 3.0f), duration)
                    .SetEase(Ease::OutBounce)
                    .SetLoops(-1, LoopType::Restart);
            }
        }
        // Each round uses four slots, two floats and two points, for one sequence of four tweens;
        // 200 tweens make 50 sequences. A remainder of fewer than four is left out.
        for (std::size_t i = loose; i + 4 <= count; i += 4) {
            float* alpha = &floats[i];
            float* icon = &floats[i + 1];
            Vector3* rise = &points[i + 2];
            Vector3* scale = &points[i + 3];
            SequenceHandle sequence = manager.CreateSequence();
            // The fade, icon and rise start together and the longest takes 1.8 s; with the 0.2 s
            // gap and the 0.2 s punch, one loop lasts 2.2 s.
            sequence
                .Append(manager.To<float>([alpha] { return *alpha; }, [alpha](float v) { *alpha = v; }, 0.0f, 1.5f)
                            .From(1.0f))
                .Join(manager.To<float>([icon] { return *icon; }, [icon](float v) { *icon = v; }, 0.0f, 1.5f))
                .Join(manager.To<Vector3>([rise] { return *rise; }, [rise](Vector3 v) { *rise = v; },
                                          Vector3(0.0f, 100.0f, 0.0f), 1.8f))
                .AppendInterval(0.2f)
                .Append(manager.Punch([scale] { return *scale; }, [scale](Vector3 v) { *scale = v; },
                                      Vector3(0.0f, -1.0f, 0.0f), 0.2f, 10, 1.0f))
                .SetLoops(-1, LoopType::Restart);
        }
    }

    TweenManager manager;
    std::vector<float> floats;
    std::vector<Vector3> points;
};

void BM_AdvanceCrowd(benchmark::State& state) {
    Crowd crowd(static_cast<std::size_t>(state.range(0)));
    const auto tweens = static_cast<double>(state.range(0));
    for (auto _ : state) {
        crowd.manager.Advance(Frame, Frame);
        // Makes the compiler treat the tweened values as read, so the writes being measured cannot
        // be optimised away.
        benchmark::DoNotOptimize(crowd.floats.data());
        benchmark::DoNotOptimize(crowd.points.data());
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = tweens;
    // Inverting the rate gives time per tween per frame: 1000 tweens over 2000 iterations in 0.1 s
    // is 20 million a second, shown as 50 ns.
    state.counters["per_tween"] =
        benchmark::Counter(tweens * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AdvanceCrowd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every frame: 60 bullets of 0.3 s and 2 flying-text sequences of 1.8 s are made;
// about 1,300 tweens are alive at any time.
void BM_SpawnAndFinishPerFrame(benchmark::State& state) {
    TweenManager manager;
    std::vector<Vector3> bullets(60);
    std::vector<float> texts(6);
    for (auto _ : state) {
        // A bullet's tween lasts 18 frames but a new one is made on the same point every frame, so
        // about 18 write to each point at once. That is 60 * 18 = 1080 live tweens, and the two
        // sequences per frame add 2 * 108 = 216.
        for (Vector3& bullet : bullets) {
            Vector3* point = &bullet;
            manager.To<Vector3>([point] { return *point; }, [point](Vector3 v) { *point = v; },
                                Vector3(4.0f, 0.0f, 9.0f), 0.3f)
                .From(Vector3(0.0f, 1.0f, 0.0f))
                .OnComplete([point] { *point = Vector3::Zero(); });
        }
        for (int i = 0; i < 2; ++i) {
            // Three floats per sequence: the second one (i = 1) uses slots 3, 4 and 5 of the six.
            float* alpha = &texts[static_cast<std::size_t>(i) * 3];
            float* icon = alpha + 1;
            float* rise = alpha + 2;
            manager.CreateSequence()
                .Append(manager.To<float>([alpha] { return *alpha; }, [alpha](float v) { *alpha = v; }, 0.0f, 1.5f))
                .Join(manager.To<float>([icon] { return *icon; }, [icon](float v) { *icon = v; }, 0.0f, 1.5f))
                .Join(manager.To<float>([rise] { return *rise; }, [rise](float v) { *rise = v; }, 100.0f, 1.8f))
                .OnComplete([alpha] { *alpha = 1.0f; });
        }
        manager.Advance(Frame, Frame);
        benchmark::DoNotOptimize(bullets.data());
        benchmark::DoNotOptimize(texts.data());
        benchmark::ClobberMemory();
    }
    // Read after the last iteration. The manager starts empty, so a run shorter than about 108
    // frames reports fewer than the steady number.
    state.counters["alive"] = static_cast<double>(manager.Count());
}
BENCHMARK(BM_SpawnAndFinishPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
