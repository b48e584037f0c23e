/*
 * Turns a world object into a sprite draw on the screen. ScreenDraw projects position, size and
 * scale through the camera view, DrawWorld passes the result on unless it is out of sight, and
 * WorldBounds works out the covered box in world units without a camera.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

SpriteDraw SpriteRenderer::ScreenDraw(const CameraView& view) const {
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
    const float ppu = view.PixelsPerUnit();
    const float w = size.x * std::fabs(s.x) * ppu, h = size.y * std::fabs(s.y) * ppu;
    const Vec2 c = view.WorldToScreen({p.x, p.y});
    SpriteDraw d;
    d.look = look;
    d.rect = {c.x - w / 2, c.y - h / 2, w, h};
    d.tint = color;
    // Two mirrorings cancel out: flipX with a scale of -2 draws unmirrored, and the width above
    // uses 2.
    d.flipX = flipX != (s.x < 0);
    d.flipY = flipY != (s.y < 0);
    d.grey = grey;
    d.rotationDegrees = transform().rotationZ();
    d.textureOffset = textureOffset;
    d.textureScale = textureScale;
    d.fillAmount = fillAmount;
    d.fillMethod = fillMethod;
    d.fillOrigin = fillOrigin;
    return d;
}

void SpriteRenderer::DrawWorld(Renderer& renderer, const CameraView& view) {
    const SpriteDraw d = ScreenDraw(view);
    // Skip what lies wholly outside the viewport (with room for a turn).
    const float reach = std::max(d.rect.width, d.rect.height) * 0.75f;
    const Vec2 c = d.rect.center();
    const Rect around{c.x - reach, c.y - reach, 2 * reach, 2 * reach};
    if (!around.Overlaps(view.viewport)) return;
    renderer.DrawSprite(d);
}

Rect SpriteRenderer::WorldBounds() const {
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
    const float hw = size.x * std::fabs(s.x) / 2, hh = size.y * std::fabs(s.y) / 2;
    const float th = transform().rotationZ() * kDeg2Rad;
    const float cs = std::fabs(std::cos(th)), sn = std::fabs(std::sin(th));
    // Half extents of the turned box: 4x2 turned by 90 degrees has hw 2 and hh 1, giving ex 1 and
    // ey 2.
    const float ex = hw * cs + hh * sn, ey = hw * sn + hh * cs;
    return {p.x - ex, p.y - ey, 2 * ex, 2 * ey};
}

}  // namespace engine
