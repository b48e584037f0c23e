#pragma once
// One drawing interface with two backends (an SDL2 window and an offscreen
// software surface). Coordinates are screen pixels, origin at the top left,
// y pointing down. Sprites are drawn from "looks" (see LookLibrary): a colour,
// a shape and an optional label stand in for art files.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct SpriteDraw {
    std::string_view look;       // a name from the look library; unknown: a visible placeholder
    Rect rect;                   // screen pixels
    Color tint = Color::White();
    float fillAmount = 1.0f;     // 0..1, drawn by fillMethod from fillOrigin
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;          // 0: left/bottom/top-start, 1: right/top
    bool grey = false;           // the grey-out material
    bool flipX = false;
    bool flipY = false;
    float rotationDegrees = 0;   // about the rect's centre, counter-clockwise
    Vec2 textureOffset{};        // texture scrolling: offset and tiling of the look's pattern
    Vec2 textureScale{1, 1};
};

struct TextDraw {
    std::string_view text;       // UTF-8; rich-text tags when `richText`
    Rect rect;
    float fontSize = 24;         // pixels
    Color color = Color::White();
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool richText = true;        // <color=#RRGGBB(AA)>, <b>, <size=N>
    bool bold = false;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawSprite(const SpriteDraw& sprite) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    virtual void DrawLine(Vec2 from, Vec2 to, float width, Color color) = 0;
    virtual void FillRect(Rect rect, Color color) = 0;
    // Clipping for masks and viewports; nested clips intersect.
    virtual void PushClip(Rect rect) = 0;
    virtual void PopClip() = 0;
    // Shows the frame (window) or finishes it (offscreen).
    virtual void EndFrame() = 0;

    // The size the text would take (for layout), wrapped at maxWidth when > 0.
    [[nodiscard]] virtual Vec2 MeasureText(std::string_view text, float fontSize, bool richText, float maxWidth) = 0;
    // The same for bold glyphs, which run wider; a backend without a bold face measures the regular one.
    [[nodiscard]] virtual Vec2 MeasureBoldText(std::string_view text, float fontSize, bool richText, float maxWidth) {
        return MeasureText(text, fontSize, richText, maxWidth);
    }
    // The last finished frame as a PNG file.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // Forgets what the backend keeps for drawing this text (a label that has gone).
    virtual void ReleaseText(std::string_view /*text*/) {}
};

}  // namespace engine
