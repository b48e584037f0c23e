#pragma once
// Base of the 2D colliders. A collider is found by the physics queries while
// it is enabled on an active object; its world shape is read from the live
// transform (see WorldShape) on the object's layer.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Shape2D.h"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset{};         // local position of the shape's centre on the object
    bool isTrigger = false;  // kept for the game: queries find triggers like any other collider

    // Creation order: the tie-break of every query result order.
    [[nodiscard]] std::uint64_t colliderId() const { return CreationIndex(); }
    // The shape in world space now. Centre: the object's transform applied to
    // `offset`; extents scaled by the absolute lossy scale (a fighter turned
    // round by a negative x scale keeps its box); turned by the world z rotation.
    [[nodiscard]] virtual Shape2D WorldShape() const = 0;
    [[nodiscard]] Rect WorldBounds() const { return WorldShape().Bounds(); }
    [[nodiscard]] bool OverlapPoint(Vec2 point) const { return WorldShape().Contains(point); }

protected:
    // The world placement of the object, read in one walk up the tree.
    struct Pose {
        Vec2 centre;       // TransformPoint(offset)
        float rotationZ;   // world z rotation, degrees
        Vec2 scale;        // absolute lossy scale
    };
    [[nodiscard]] Pose WorldPose() const;

    // Registration with the World's Physics2D follows enable and disable.
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
