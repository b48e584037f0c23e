// The cost of one frame of a busy menu: 300 images and buttons in a grid and
// 50 labels, laid out and drawn, and of hit testing it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

// Takes the draw calls and does nothing: what is left is the UI's own work.
class NullRenderer : public Renderer {
public:
    // The same size as the offscreen renderer below, so the menu is laid out for one screen in
    // both frame benchmarks.
    int Width() const override { return 1280; }
    int Height() const override { return 720; }
    void BeginFrame(Color) override {}
    // Sprites, texts and filled rectangles are counted. Lines and clips are not, so they are
    // missing from "draws/frame".
    void DrawSprite(const SpriteDraw&) override { ++calls; }
    void DrawText(const TextDraw&) override { ++calls; }
    void DrawLine(Vec2, Vec2, float, Color) override {}
    void FillRect(Rect, Color) override { ++calls; }
    void PushClip(Rect) override {}
    void PopClip() override {}
    void EndFrame() override {}
    Vec2 MeasureText(std::string_view text, float size, bool, float) override {
        return {static_cast<float>(text.size()) * size * 0.5f, size};
    }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    long calls = 0;
};

// Builds the one menu all three benchmarks use, so their times refer to the same object tree.
void BuildMenu(World& world) {
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& grid = world.CreateObject("Grid", &canvas);
    auto& gridRt = grid.AddComponent<RectTransform>();
    gridRt.Place({0, 0.5f}, {20, 0}, {900, 700});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    // With the 4-unit gaps, 20 columns take 876 of the 900 units and 15 rows take 506 of the 700,
    // which is room for all 300 cells.
    layout.cellSize = {40, 30};
    layout.spacing = {4, 4};
    for (int i = 0; i < 300; ++i) {
        auto& cell = world.CreateObject("Cell" + std::to_string(i), &grid);
        auto& img = cell.AddComponent<Image>();
        img.look = i % 2 == 0 ? "btn_green" : "icon_coin";
        // Steps through 0, 1/6 and so on up to 1: i = 10 gives 3/6 = 0.5. Dividing by a float
        // keeps the fraction.
        img.fillAmount = (i % 7) / 6.0f;
        // Makes 100 of the 300 cells buttons; the rest are images alone.
        if (i % 3 == 0) cell.AddComponent<Button>();
    }
    auto& column = world.CreateObject("Labels", &canvas);
    column.AddComponent<RectTransform>().Place({1, 0.5f}, {-20, 0}, {320, 700});
    auto& v = column.AddComponent<VerticalLayoutGroup>();
    v.childControlWidth = v.childControlHeight = true;
    v.childForceExpandWidth = v.childForceExpandHeight = true;
    for (int i = 0; i < 50; ++i) {
        auto& label = world.CreateObject("Label" + std::to_string(i), &column);
        auto& text = label.AddComponent<Text>();
        text.text = "Label number " + std::to_string(i) + " <color=#FFD700>gold</color>";
        // Sharing 700 units among 50 labels leaves 14 each before any spacing, little more than
        // the font size.
        text.fontSize = 12;
        // Ten labels ask for a fitted size, so the menu has both kinds.
        text.bestFit = i % 5 == 0;
    }
}

void BM_UiFrameNullRenderer(benchmark::State& state) {
    World world;
    BuildMenu(world);
    NullRenderer renderer;
    auto& ui = world.Service<UiSystem>();
    for (auto _ : state) {
        ui.Draw(renderer);
        benchmark::DoNotOptimize(renderer.calls);
    }
    // The renderer never resets its count, so the total is divided by the iterations to give one
    // frame's draws.
    state.counters["draws/frame"] = static_cast<double>(renderer.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiFrameNullRenderer)->Unit(benchmark::kMicrosecond);

// Draws the same menu as BM_UiFrameNullRenderer but with real pixels, so the extra time is mostly
// the renderer's.
void BM_UiFrameOffscreenRenderer(benchmark::State& state) {
    World world;
    BuildMenu(world);
    std::unique_ptr<Renderer> renderer = CreateOffscreenRenderer(1280, 720);
    // The factory can return null. SkipWithError only marks the run as failed and does not leave
    // the function, so the return is needed before the pointer is used.
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    auto& ui = world.Service<UiSystem>();
    for (auto _ : state) {
        renderer->BeginFrame(Color::Black());
        ui.Draw(*renderer);
        renderer->EndFrame();
    }
}
BENCHMARK(BM_UiFrameOffscreenRenderer)->Unit(benchmark::kMillisecond);

void BM_UiRaycast(benchmark::State& state) {
    World world;
    BuildMenu(world);
    auto& ui = world.Service<UiSystem>();
    float x = 0;
    for (auto _ : state) {
        // Sweeps the point across the screen at mid-height so that no single spot is measured: 37,
        // 74 and on to 1221, the first value above 1200, then back to 0.
        x = x > 1200 ? 0 : x + 37;
        benchmark::DoNotOptimize(ui.Raycast({x, 360}));
    }
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
