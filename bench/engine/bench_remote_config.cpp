// Reading a large remote_config.json: 40,000 keys. Goal: linear in the size,
// close to the JSON parse alone.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/RemoteConfigService.h"

namespace {

std::string ServerText(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += (i ? ",\"key_" : "\"key_") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

void BM_RemoteConfigParse(benchmark::State& state) {
    const std::string text = ServerText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string error;
        auto values = engine::RemoteConfigService::ParseValues(text, error);
        benchmark::DoNotOptimize(values);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoteConfigParse)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// The JSON parse alone, for comparison.
void BM_JsonParseAlone(benchmark::State& state) {
    const std::string text = ServerText(40000);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_JsonParseAlone)->Unit(benchmark::kMillisecond);

}  // namespace
