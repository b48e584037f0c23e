#pragma once
// Position, z rotation and scale of a GameObject, relative to its parent.
// The game is 2D: rotation is about z only; z position only orders drawing.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty) with z carried beside it.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    [[nodiscard]] Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    [[nodiscard]] Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    [[nodiscard]] Affine2D Then(const Affine2D& child) const;  // this * child
    [[nodiscard]] Affine2D Inverse() const;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{};
    float localRotationZ = 0;  // degrees, counter-clockwise
    Vec3 localScale{1, 1, 1};

    [[nodiscard]] GameObject& gameObject() const { return owner_; }
    [[nodiscard]] Transform* parent() const;

    [[nodiscard]] Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    [[nodiscard]] float rotationZ() const;
    void SetRotationZ(float worldDegrees);
    // The product of the scales up the tree (exact while no parent is rotated).
    [[nodiscard]] Vec3 lossyScale() const;
    // Axes from the rotation only: a fighter turned round by a negative x scale
    // still has right() pointing to +x.
    [[nodiscard]] Vec2 right() const;
    [[nodiscard]] Vec2 up() const;

    [[nodiscard]] Affine2D LocalToWorld() const;
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const { return LocalToWorld().Inverse().Apply(world); }
    [[nodiscard]] Vec2 TransformVector(Vec2 local) const { return LocalToWorld().ApplyVector(local); }

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

private:
    [[nodiscard]] Affine2D LocalMatrix() const;
    GameObject& owner_;
};

}  // namespace engine
