// The per-frame cost of 500 running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace {

using namespace engine;

// Times one 1/60 s Advance over 500 looping tweens, set up before the timed loop. The first
// benchmark drives plain floats through a getter and a setter, the second moves child objects
// through LocalMove.
void BM_Advance500ValueTweens(benchmark::State& state) {
    World world;
    auto& tweens = world.Service<TweenSystem>();
    std::vector<float> values(500, 0.0f);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The lambdas keep this pointer, so values must not be resized while the tweens run.
        float* v = &values[i];
        // Durations spread from 0.5 to 0.99 s, so the tweens do not all turn round in the same
        // frame.
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 100, 0.5f + 0.01f * static_cast<float>(i % 50))
            .SetEase(i % 2 == 0 ? Ease::OutQuad : Ease::OutBack)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Advance(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_Advance500ValueTweens)->Unit(benchmark::kMicrosecond);

void BM_Advance500MoveTweens(benchmark::State& state) {
    World world;
    auto& tweens = world.Service<TweenSystem>();
    auto& parent = world.CreateObject("Pieces");
    for (int i = 0; i < 500; ++i) {
        auto& o = world.CreateObject("Piece", &parent);
        // Each piece has its own target x, from 0 to 499.
        tweens.LocalMove(o.transform(), {static_cast<float>(i), 100, 0}, 1.0f).SetLoops(-1, LoopType::Restart);
    }
    for (auto _ : state) tweens.Advance(1.0f / 60, 1.0f / 60);
}
BENCHMARK(BM_Advance500MoveTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
