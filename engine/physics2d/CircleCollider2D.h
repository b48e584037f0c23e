#pragma once
// A disc collider: `radius` (local units) around `offset`.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius_, Vec2 offset_ = {}) : radius(radius_) { offset = offset_; }

    float radius = 0.5f;

    // The radius grows with the larger of the two absolute scales.
    [[nodiscard]] Shape2D WorldShape() const override;
};

}  // namespace engine
