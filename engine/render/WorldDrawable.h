#pragma once
// Base of everything drawn in world space (sprites, skeleton figures,
// particles, lines): the render system draws the enabled ones for each camera,
// by sorting layer, then order within the layer, then creation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;

// What a camera shows: world units to screen pixels.
struct CameraView {
    Vec2 center;            // world position at the middle of the viewport
    float orthographicSize = 5;  // half the viewport height in world units
    Rect viewport;          // screen pixels the camera draws into
    [[nodiscard]] float PixelsPerUnit() const { return viewport.height / (2 * orthographicSize); }
    [[nodiscard]] Vec2 WorldToScreen(Vec2 world) const {
        const float ppu = PixelsPerUnit();
        return {viewport.x + viewport.width / 2 + (world.x - center.x) * ppu,
                viewport.y + viewport.height / 2 - (world.y - center.y) * ppu};
    }
    [[nodiscard]] Vec2 ScreenToWorld(Vec2 screen) const {
        const float ppu = PixelsPerUnit();
        return {center.x + (screen.x - viewport.x - viewport.width / 2) / ppu,
                center.y - (screen.y - viewport.y - viewport.height / 2) / ppu};
    }
};

class WorldDrawable : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    // Objects on layers outside a camera's culling mask are not drawn by it.
    // Called during the render phase for each camera that sees this object's layer.
    virtual void DrawWorld(Renderer& renderer, const CameraView& view) = 0;
};

}  // namespace engine
