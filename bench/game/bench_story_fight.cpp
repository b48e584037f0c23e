// A whole story fight without a screen: the test bot against the opponent's
// AI (level 5, mid-campaign), from the charge-up to the knockout. Reported as
// simulated seconds of fight per second of wall time ("sim_seconds" rate);
// the goal is at least 1,000 times real time.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "tests/support/StoryFight.h"

namespace {

constexpr int kMaxFrames = 3 * 60 * 60;

void BM_StoryFight(benchmark::State& state) {
    engine::LogCapture quiet;
    double simulated = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fight_support::FightOptions options;
        options.seed = seed++;
        options.aiLevel = static_cast<int>(state.range(0));
        fight_support::StoryFight fight(options);
        state.ResumeTiming();
        fight.RunToResult(kMaxFrames);
        simulated += fight.frames() / 60.0;
    }
    state.counters["sim_seconds"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoryFight)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
