// One frame of a busy World: 2,000 active components with a per-frame call
// and 500 routines waiting on a timer. Goal: at most 20 us a frame.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += world().deltaTime() * 90.0f; }
};

struct Waiter : engine::Component {
    void Start() override { StartCoroutine(Loop()); }
    engine::Routine Loop() {
        for (;;) co_await engine::WaitForSeconds{1000.0f};
    }
};

void BM_FrameWithComponentsAndRoutines(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 2000; ++i) world.CreateObject("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 500; ++i) world.CreateObject("waiter").AddComponent<Waiter>();
    world.Step();  // first steps start the routines
    for (auto _ : state) world.Step();
    state.counters["routines"] = static_cast<double>(world.routines().RunningCount());
}
BENCHMARK(BM_FrameWithComponentsAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
