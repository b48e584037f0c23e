#pragma once
// A polyline through points in world space (or in this object's local
// space), with a width and a colour that run from the first point to the last.
// With a look it draws as a textured strip whose texture offset can scroll,
// which is how beams seem to flow.
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/core/Math.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class LineRenderer : public WorldDrawable, public Animated {
public:
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::White(), endColor = Color::White();
    std::string look;             // empty: plain lines
    Vec2 textureOffset{};         // in texture repeats
    Vec2 textureScrollSpeed{};    // repeats per second, added to the offset each frame
    bool useUnscaledTime = false;

    void SetPositionCount(int count);
    [[nodiscard]] int positionCount() const { return static_cast<int>(points_.size()); }
    // Out of range: ignored (set) or the origin (get).
    void SetPosition(int index, Vec3 point);
    [[nodiscard]] Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points) { points_ = std::move(points); }
    [[nodiscard]] const std::vector<Vec3>& positions() const { return points_; }
    // The points where they are drawn, in world units.
    [[nodiscard]] std::vector<Vec2> WorldPoints() const;

    void AdvanceAnimation(float deltaTime, float unscaledDeltaTime) override;
    void DrawWorld(Renderer& renderer, const CameraView& view) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
