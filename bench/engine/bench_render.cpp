// One 1280x720 offscreen frame of a busy screen: 300 sprites of mixed shapes
// and 50 unchanged text labels. Goal: under 4 ms a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/OffscreenRenderer.h"

namespace {

using namespace engine;

// Draws one fixed scene over and over into an offscreen renderer and times each frame from
// BeginFrame to EndFrame. MakeScene defines four looks in the library and returns the sprites and
// labels that use them, along with the strings they were made from. The renderer must be given
// that same library. The scene is built once and stays const, so frames differ in nothing but
// time.
struct Scene {
    std::vector<std::string> lookNames;
    std::vector<SpriteDraw> sprites;
    std::vector<std::string> texts;
    std::vector<TextDraw> labels;
};

Scene MakeScene(LookLibrary& looks) {
    const LookShape shapes[] = {LookShape::Rect, LookShape::Rounded, LookShape::Circle, LookShape::Ring};
    Scene scene;
    for (int i = 0; i < 4; ++i) {
        Look l;
        // Each look gets its own colour, from (0.2, 0.5, 0.8) for the first to (0.8, 0.5, 0.35)
        // for the last.
        l.color = Color(0.2f + 0.2f * static_cast<float>(i), 0.5f, 0.8f - 0.15f * static_cast<float>(i), 1);
        l.shape = shapes[i];
        // Sprites take the looks in turn, so 75 of the 300 use this labelled one.
        if (i == 1) l.label = "OK";
        scene.lookNames.push_back("look" + std::to_string(i));
        looks.Define(scene.lookNames.back(), l);
    }
    Random random(7);
    for (int i = 0; i < 300; ++i) {
        SpriteDraw s;
        s.look = scene.lookNames[static_cast<std::size_t>(i % 4)];
        const float size = 30 + static_cast<float>(random.Range(0, 50));
        // Positions stop 40 short of the right and bottom edges, so a larger sprite may cross
        // them.
        s.rect = {static_cast<float>(random.Range(0, 1240)), static_cast<float>(random.Range(0, 680)), size, size};
        // A third of the sprites are translucent and a tenth half filled. Both hold when i is a
        // multiple of 30.
        s.tint = Color(1, 1, 1, i % 3 == 0 ? 0.7f : 1.0f);
        if (i % 10 == 0) s.fillAmount = 0.5f;
        scene.sprites.push_back(s);
    }
    // All strings are in place before the first label takes its text, so no later push_back can
    // move them.
    for (int i = 0; i < 50; ++i) scene.texts.push_back("Label " + std::to_string(i) + " <b>x" + std::to_string(i * 7) + "</b>");
    for (int i = 0; i < 50; ++i) {
        TextDraw t;
        t.text = scene.texts[static_cast<std::size_t>(i)];
        // Five columns and ten rows: label 7 goes to (500, 70).
        t.rect = {static_cast<float>((i % 5) * 250), static_cast<float>((i / 5) * 70), 240, 40};
        t.fontSize = 22;
        scene.labels.push_back(t);
    }
    return scene;
}

void BM_OffscreenFrame(benchmark::State& state) {
    OffscreenRenderer r(1280, 720);
    LookLibrary looks;
    // The library is still empty here. MakeScene fills the same object before the first frame.
    r.SetLookLibrary(&looks);
    const Scene scene = MakeScene(looks);
    for (auto _ : state) {
        r.BeginFrame(Color::FromBytes(30, 40, 60));
        for (const SpriteDraw& s : scene.sprites) r.DrawSprite(s);
        for (const TextDraw& t : scene.labels) r.DrawText(t);
        r.EndFrame();
        benchmark::DoNotOptimize(r.frame()->pixels);
    }
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
