#pragma once
// A Renderer that only writes down what it was asked to draw, so tests can
// compare figures and effects call by call.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace animtest {

struct DrawCall {
    enum class Kind { Line, Rect, Sprite } kind;
    engine::Vec2 a, b;      // line ends, or the rect's min corner and size
    float width = 0;        // line width, or sprite rotation
    engine::Color color;
    std::string look;       // sprites only
    engine::Vec2 textureOffset;

    bool operator==(const DrawCall&) const = default;
};

class RecordingRenderer : public engine::Renderer {
public:
    std::vector<DrawCall> calls;

    [[nodiscard]] int Width() const override { return 1280; }
    [[nodiscard]] int Height() const override { return 720; }
    void BeginFrame(engine::Color) override { calls.clear(); }
    void DrawSprite(const engine::SpriteDraw& s) override {
        calls.push_back({DrawCall::Kind::Sprite, {s.rect.x, s.rect.y}, {s.rect.width, s.rect.height},
                         s.rotationDegrees, s.tint, std::string(s.look), s.textureOffset});
    }
    void DrawText(const engine::TextDraw&) override {}
    void DrawLine(engine::Vec2 from, engine::Vec2 to, float width, engine::Color color) override {
        calls.push_back({DrawCall::Kind::Line, from, to, width, color, {}, {}});
    }
    void FillRect(engine::Rect r, engine::Color color) override {
        calls.push_back({DrawCall::Kind::Rect, {r.x, r.y}, {r.width, r.height}, 0, color, {}, {}});
    }
    void PushClip(engine::Rect) override {}
    void PopClip() override {}
    void EndFrame() override {}
    [[nodiscard]] engine::Vec2 MeasureText(std::string_view, float, bool, float) override { return {}; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

    [[nodiscard]] std::size_t Count(DrawCall::Kind kind) const {
        std::size_t n = 0;
        for (const DrawCall& c : calls) n += c.kind == kind ? 1 : 0;
        return n;
    }
};

// 100 pixels a unit, world origin at the screen's centre.
inline engine::CameraView TestView() {
    engine::CameraView view;
    view.center = {0, 0};
    view.orthographicSize = 3.6f;
    view.viewport = {0, 0, 1280, 720};
    return view;
}

}  // namespace animtest
