// Reading a long input script: a soak run's script may hold a million steps,
// and all of them are read before the first frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/InputScript.h"

namespace {

std::string ScriptOf(int steps) {
    std::string text = "{\"steps\":[\n";
    for (int i = 0; i < steps; ++i) text += i + 1 < steps ? "{\"wait\":1},\n" : "{\"wait\":1}\n";
    return text + "]}";
}

void BM_ParseLongScript(benchmark::State& state) {
    const std::string text = ScriptOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::ScriptParseResult r = engine::InputScript::Parse(text);
        benchmark::DoNotOptimize(r.steps.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLongScript)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
