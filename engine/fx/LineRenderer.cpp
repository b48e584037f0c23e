/*
 * Draws a list of points as joined segments, each a plain line or a stretched, rotated sprite.
 * WorldPoints brings the points into world space, and DrawWorld takes them on to the screen,
 * blending width and colour by position in the list. The animation pass, joined while enabled,
 * moves only the texture offset.
 */
#include "engine/fx/LineRenderer.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

void LineRenderer::OnEnable() { world().Service<AnimationSystem>().Add(*this, CreationIndex()); }

void LineRenderer::OnDisable() {
    if (auto* system = world().FindService<AnimationSystem>()) system->Remove(*this);
}

// Shrinking drops points from the end, growing appends default ones, and a negative count empties
// the line.
void LineRenderer::SetPositionCount(int count) { points_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index >= 0 && index < positionCount()) points_[static_cast<std::size_t>(index)] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[static_cast<std::size_t>(index)] : Vec3{};
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points_.size());
    if (useWorldSpace) {
        for (const Vec3& p : points_) out.emplace_back(p.x, p.y);
    } else {
        const Affine2D m = transform().LocalToWorld();
        for (const Vec3& p : points_) out.push_back(static_cast<Vec2>(m.Apply(p)));
    }
    return out;
}

void LineRenderer::AdvanceAnimation(float deltaTime, float unscaledDeltaTime) {
    if (textureScrollSpeed == Vec2{}) return;
    const float dt = useUnscaledTime ? unscaledDeltaTime : deltaTime;
    // The wrap below brings either sign into 0 to 1: 1.3 becomes 0.3 and -0.25 becomes 0.75. Whole
    // repeats can go because a repeating texture looks the same without them.
    textureOffset += textureScrollSpeed * dt;
    // Keep the offset small so it never loses precision on a long fight.
    textureOffset.x -= std::floor(textureOffset.x);
    textureOffset.y -= std::floor(textureOffset.y);
}

void LineRenderer::DrawWorld(Renderer& renderer, const CameraView& view) {
    const std::vector<Vec2> pts = WorldPoints();
    // One point makes no segment, and would make the divisor below zero.
    if (pts.size() < 2) return;
    const float ppu = view.PixelsPerUnit();
    // Local widths grow by the transform's mean scale, the root of its area factor: scales of 2
    // and 8 give 4. A mirror makes the determinant negative, hence fabs.
    const float widthScale = useWorldSpace ? 1.0f : [&] {
        const Affine2D m = transform().LocalToWorld();
        return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    }();
    const float segments = static_cast<float>(pts.size() - 1);
    float along = 0;  // world length drawn so far, for the texture
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // Taken at the segment's middle, since each segment has a single width and colour: three
        // segments use 1/6, 1/2 and 5/6, whatever their lengths.
        const float t = (static_cast<float>(i) + 0.5f) / segments;
        const float width = Mathf::Lerp(startWidth, endWidth, t) * widthScale * ppu;
        const Color color = LerpColor(startColor, endColor, t);
        const Vec2 a = view.WorldToScreen(pts[i]);
        const Vec2 b = view.WorldToScreen(pts[i + 1]);
        const float worldLength = Vector2::Distance(pts[i], pts[i + 1]);
        if (look.empty()) {
            renderer.DrawLine(a, b, width, color);
        } else {
            const Vec2 mid = (a + b) * 0.5f;
            const float length = Vector2::Distance(a, b);
            SpriteDraw strip;
            strip.look = look;
            strip.rect = {mid.x - length / 2, mid.y - width / 2, length, width};
            strip.tint = color;
            // Negating y makes a rise on screen a positive angle: from (0, 0) to (10, -10) is 45
            // degrees.
            strip.rotationDegrees = std::atan2(-(b.y - a.y), b.x - a.x) * kRad2Deg;  // screen y points down
            // Scale and offset go by world length, so the pattern neither stretches with zoom nor
            // breaks at joints: after a segment 1.5 long, the next starts 1.5 further along.
            strip.textureScale = {worldLength, 1};
            strip.textureOffset = {textureOffset.x + along, textureOffset.y};
            renderer.DrawSprite(strip);
        }
        along += worldLength;
    }
}

}  // namespace engine
