#pragma once
// A sprite in the world: a look drawn centred on its object, `size` world
// units across (scaled by the transform; a negative scale mirrors it), turned
// with the transform, on a sorting layer and order.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class SpriteRenderer : public WorldDrawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string lookName, Vec2 worldSize = {1, 1}) : look(std::move(lookName)), size(worldSize) {}

    std::string look;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1, 1};
    bool grey = false;  // the grey material
    // The material's texture offset and tiling (scrolling backgrounds).
    Vec2 textureOffset{};
    Vec2 textureScale{1, 1};
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;

    void DrawWorld(Renderer& renderer, const CameraView& view) override;
    // What DrawWorld hands the renderer for this view.
    [[nodiscard]] SpriteDraw ScreenDraw(const CameraView& view) const;
    // The world-space box it covers (minimum corner, y up), turned boxes included.
    [[nodiscard]] Rect WorldBounds() const;
};

}  // namespace engine
