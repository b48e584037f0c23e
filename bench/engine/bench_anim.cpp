// Skeletons in a busy scene: 200 fighters-worth of animation state advanced
// by one frame (events, completions and queued follow-ups included), and the
// same 200 figures drawn. Goal: advancing well under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kSkeletons = 200;
constexpr float kFrame = 1.0f / 60.0f;

// Counts calls and draws nothing, so the figure's own cost is what is measured.
class CountingRenderer : public engine::Renderer {
public:
    // Counts sprites, lines and filled rectangles. Text and clip calls are not counted.
    long calls = 0;
    [[nodiscard]] int Width() const override { return 1280; }
    [[nodiscard]] int Height() const override { return 720; }
    void BeginFrame(engine::Color) override {}
    void DrawSprite(const engine::SpriteDraw&) override { ++calls; }
    void DrawText(const engine::TextDraw&) override {}
    void DrawLine(engine::Vec2, engine::Vec2, float, engine::Color) override { ++calls; }
    void FillRect(engine::Rect, engine::Color) override { ++calls; }
    void PushClip(engine::Rect) override {}
    void PopClip() override {}
    void EndFrame() override {}
    [[nodiscard]] engine::Vec2 MeasureText(std::string_view, float, bool, float) override { return {}; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
};

// A fighter's rhythm: combo steps queued after one another, back to idle, again.
void Populate(engine::World& world, long& notifications) {
    const std::array<const char*, 4> combo = {"Atk_Combo_0", "Atk_Combo_7", "Atk_Combo_2", "Atk_Combo_3"};
    for (int i = 0; i < kSkeletons; ++i) {
        auto& o = world.CreateObject("fighter" + std::to_string(i));
        // Twenty columns by ten rows: figure 0 stands at (-10, -5) and figure 199 at (9, 4).
        o.transform().localPosition = {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 0};
        auto& anim = o.AddComponent<engine::SkeletonAnimation>("skeletons/sample");
        // Every fourth figure leaves after-images, 50 of the 200.
        anim.SetAfterImage(i % 4 == 0);
        auto& state = anim.state();
        state.Event.Subscribe([&notifications](engine::TrackEntry&, const engine::EventData&) { ++notifications; });
        // `combo` is captured by copy because it is local to this function, while the subscription
        // lives on with the state.
        state.Complete.Subscribe([&state, combo, &notifications](engine::TrackEntry& e) {
            ++notifications;
            // Only the end of an idle pass starts a new round: the first attack replaces the idle,
            // the other three are queued behind it, and a looping idle closes the queue. Its
            // completion starts the next round, so the load never runs dry however many iterations
            // are timed.
            if (e.animationName() == "idle_3_1") {
                state.SetAnimation(0, combo[0], false);
                for (std::size_t s = 1; s < combo.size(); ++s) state.AddAnimation(0, combo[s], false, 0);
                state.AddAnimation(0, "idle_3_1", true, 0);
            }
        });
        state.SetAnimation(0, "idle_3_1", true);
        // The offsets run from 0 to 199 * 0.013, about 2.6 seconds, so the figures do not all
        // change animation in the same frame.
        anim.state().Update(static_cast<float>(i) * 0.013f);  // spread the fighters over their cycles
    }
}

void BM_Advance200Skeletons(benchmark::State& st) {
    engine::World world;
    long notifications = 0;
    Populate(world, notifications);
    auto& system = world.Service<engine::AnimationSystem>();
    // Only the animation system is timed; the World is not stepped, and filling it stays outside
    // the loop.
    for (auto _ : st) system.AdvanceAll(kFrame, kFrame);
    st.counters["skeletons"] = static_cast<double>(system.Count());
    st.counters["notifications/frame"] =
        benchmark::Counter(static_cast<double>(notifications), benchmark::Counter::kAvgIterations);
}
// Reported in microseconds, so the goal of 0.1 ms reads as 100.
BENCHMARK(BM_Advance200Skeletons)->Unit(benchmark::kMicrosecond);

void BM_Draw200Figures(benchmark::State& st) {
    engine::World world;
    long notifications = 0;
    Populate(world, notifications);
    world.StepFrames(20);  // fill the after-image trails
    // Looked up once, outside the timed loop, so the search is not part of the drawing cost. The
    // pointers stay good because the loop only draws.
    const auto figures = world.FindObjectsOfType<engine::SkeletonAnimation>();
    CountingRenderer renderer;
    engine::CameraView view;
    view.viewport = {0, 0, 1280, 720};
    for (auto _ : st)
        for (auto* f : figures) f->DrawWorld(renderer, view);
    // One iteration draws every figure once, so the total divided by the iterations is the number
    // of calls in a frame.
    st.counters["calls/frame"] = benchmark::Counter(static_cast<double>(renderer.calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Draw200Figures)->Unit(benchmark::kMicrosecond);

}  // namespace
