/*
 * Stands in for a real backend by turning sprite, text, fill and clip calls into DrawOp entries in
 * one list, in call order. A separate clip stack runs alongside, and its depth is stamped on each
 * entry, so a test can tell what was drawn inside a mask. Tests hand the renderer to the UI, then
 * query the list by name or by kind. Lines leave no entry.
 */
#pragma once
// A renderer that only remembers what it was asked to draw, for asserting on
// the interface's draw calls without a window.
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace uitest {

struct DrawOp {
    enum class Kind { Sprite, Text, Fill, PushClip, PopClip } kind;
    std::string name;  // look or text
    engine::Rect rect;
    engine::Color color;
    float rotation = 0;
    bool flipX = false;
    float fill = 1;
    float fontSize = 0;
    int clipDepth = 0;  // clips in force when drawn
};

class RecordingRenderer : public engine::Renderer {
public:
    RecordingRenderer(int w = 1280, int h = 720) : w_(w), h_(h) {}
    std::vector<DrawOp> ops;
    std::vector<engine::Rect> clips;

    int Width() const override { return w_; }
    int Height() const override { return h_; }
    // Empties the op list but not the clip stack, so the depths recorded next still count clips
    // that were left open.
    void BeginFrame(engine::Color) override { ops.clear(); }
    void DrawSprite(const engine::SpriteDraw& s) override {
        ops.push_back({DrawOp::Kind::Sprite, std::string(s.look), s.rect, s.tint, s.rotationDegrees, s.flipX,
                       s.fillAmount, 0, static_cast<int>(clips.size())});
    }
    void DrawText(const engine::TextDraw& t) override {
        ops.push_back({DrawOp::Kind::Text, std::string(t.text), t.rect, t.color, 0, false, 1, t.fontSize,
                       static_cast<int>(clips.size())});
    }
    void DrawLine(engine::Vec2, engine::Vec2, float, engine::Color) override {}
    void FillRect(engine::Rect r, engine::Color c) override {
        ops.push_back({DrawOp::Kind::Fill, "", r, c, 0, false, 1, 0, static_cast<int>(clips.size())});
    }
    void PushClip(engine::Rect r) override {
        // The stack changes before the op is recorded, so the outermost push carries depth 1 and
        // its matching pop carries 0.
        clips.push_back(r);
        ops.push_back({DrawOp::Kind::PushClip, "", r, {}, 0, false, 1, 0, static_cast<int>(clips.size())});
    }
    void PopClip() override {
        if (!clips.empty()) clips.pop_back();
        ops.push_back({DrawOp::Kind::PopClip, "", {}, {}, 0, false, 1, 0, static_cast<int>(clips.size())});
    }
    void EndFrame() override {}
    // Half the font size per character on one line; lines broken at maxWidth.
    engine::Vec2 MeasureText(std::string_view text, float fontSize, bool, float maxWidth) override {
        // Twelve characters at size 16 measure 96 wide. With maxWidth 50 that becomes ceil(96 /
        // 50) = 2 lines, giving {50, 32}. A maxWidth of 0 means no wrapping.
        const float w = static_cast<float>(text.size()) * fontSize * 0.5f;
        if (maxWidth > 0 && w > maxWidth) {
            const float lines = std::ceil(w / maxWidth);
            return {maxWidth, lines * fontSize};
        }
        return {w, fontSize};
    }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

    // Names of the sprites and texts drawn, in order.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> out;
        for (const auto& op : ops)
            if (op.kind == DrawOp::Kind::Sprite || op.kind == DrawOp::Kind::Text) out.push_back(op.name);
        return out;
    }
    // Returns the first match, or null when nothing of that name was drawn. The pointer refers
    // into ops, so recording or clearing more ops can invalidate it.
    const DrawOp* Find(const std::string& name) const {
        for (const auto& op : ops)
            if (op.name == name && (op.kind == DrawOp::Kind::Sprite || op.kind == DrawOp::Kind::Text)) return &op;
        return nullptr;
    }

private:
    int w_, h_;
};

}  // namespace uitest
