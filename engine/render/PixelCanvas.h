#pragma once
// The software rasteriser both backends draw with: flat shapes with soft
// edges, thick lines and surface blits onto a 32-bit ARGB surface that holds
// premultiplied colour, inside a stack of clip rectangles. It keeps no state
// between frames beyond its target and clips.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeKind { Rect, Rounded, Circle, Ring };
enum class PatternKind { None, Stripes, Checker };

struct ShapeSpec {
    ShapeKind kind = ShapeKind::Rect;
    Rect rect;
    Color color = Color::White();  // straight (not premultiplied) colour
    float cornerRadius = 0;        // pixels, rounded rectangles
    float ringThickness = 0.2f;    // share of the radius, rings
    float rotationDegrees = 0;     // counter-clockwise about the rect's centre
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    PatternKind pattern = PatternKind::None;
    Vec2 patternOffset{};
    Vec2 patternScale{1, 1};
    bool useAltColor = false;      // the pattern's second colour; else a darker shade of `color`
    Color altColor = Color::Black();
    bool flipX = false;
    bool flipY = false;
};

struct BlitOptions {
    Color tint = Color::White();
    bool flipX = false;
    bool flipY = false;
    bool grey = false;
};

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class PixelCanvas {
public:
    // Non-owning: the caller keeps the surface alive while it is the target.
    void SetTarget(SDL_Surface* surface);
    [[nodiscard]] SDL_Surface* target() const { return target_; }
    [[nodiscard]] int width() const { return target_ != nullptr ? target_->w : 0; }
    [[nodiscard]] int height() const { return target_ != nullptr ? target_->h : 0; }

    void PushClip(Rect rect);
    void PopClip();
    void ResetClips();
    [[nodiscard]] PixelRect clip() const { return clips_.empty() ? Full() : clips_.back(); }
    [[nodiscard]] std::size_t clipDepth() const { return clips_.size(); }

    // The whole target, whatever the clips.
    void Clear(Color color);
    void FillRect(Rect rect, Color color);
    void FillShape(const ShapeSpec& shape);
    void DrawLine(Vec2 from, Vec2 to, float width, Color color);
    // `source` holds premultiplied ARGB8888; scaled (nearest) to `dest`.
    void Blit(const SDL_Surface& source, Rect dest, const BlitOptions& options);

    [[nodiscard]] Color ReadPixel(int x, int y) const;

    [[nodiscard]] static Color Greyed(Color c);
    // Straight colour to a packed premultiplied ARGB pixel.
    [[nodiscard]] static std::uint32_t Pack(Color c);

private:
    [[nodiscard]] PixelRect Full() const { return {0, 0, width(), height()}; }
    [[nodiscard]] PixelRect Bounds(float x0, float y0, float x1, float y1) const;
    [[nodiscard]] std::uint32_t* Row(int y) const;
    void FillShapeFast(const ShapeSpec& shape, PixelRect box);
    void FillShapeGeneral(const ShapeSpec& shape, PixelRect box);

    SDL_Surface* target_ = nullptr;
    std::vector<PixelRect> clips_;
};

}  // namespace engine
