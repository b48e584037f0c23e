#pragma once
// A rectangle collider: `size` (full width and height in local units) around `offset`.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size_, Vec2 offset_ = {}) : size(size_) { offset = offset_; }

    Vec2 size{1, 1};

    [[nodiscard]] Shape2D WorldShape() const override;
};

}  // namespace engine
