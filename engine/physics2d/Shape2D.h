#pragma once
// A collider's shape placed in the world: an oriented box or a circle. Queries
// build one for the probe as well, so every test is shape against shape.
// Small and inline: every query builds and reads many of them.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind { Box, Circle };

// Unit direction of an angle in degrees; exact for multiples of 90 so that
// unrotated boxes stay exactly axis-aligned.
[[nodiscard]] Vec2 DirectionFromDegreesSlow(float degrees);
[[nodiscard]] inline Vec2 DirectionFromDegrees(float degrees) {
    return degrees == 0.0f ? Vec2{1, 0} : DirectionFromDegreesSlow(degrees);
}

struct Shape2D {
    ShapeKind kind = ShapeKind::Box;
    Vec2 centre{};
    Vec2 axisX{1, 0};  // unit box axes (the box's local x and y in the world)
    Vec2 axisY{0, 1};
    Vec2 half{};       // box half extents, never negative
    float radius = 0;  // circle radius, never negative

    [[nodiscard]] static Shape2D BoxFromAxes(Vec2 centre, Vec2 half, Vec2 axisX, Vec2 axisY) {
        Shape2D s;
        s.kind = ShapeKind::Box;
        s.centre = centre;
        s.half = {std::fabs(half.x), std::fabs(half.y)};
        s.axisX = axisX;
        s.axisY = axisY;
        return s;
    }
    // A box of full size `size` turned `angleDeg` counter-clockwise about its centre.
    [[nodiscard]] static Shape2D Box(Vec2 centre, Vec2 size, float angleDeg) {
        const Vec2 ax = DirectionFromDegrees(angleDeg);
        return BoxFromAxes(centre, {size.x * 0.5f, size.y * 0.5f}, ax, {-ax.y, ax.x});
    }
    [[nodiscard]] static Shape2D Circle(Vec2 centre, float radius) {
        Shape2D s;
        s.kind = ShapeKind::Circle;
        s.centre = centre;
        s.radius = std::fabs(radius);
        return s;
    }

    // The smallest axis-aligned rectangle that holds the shape.
    [[nodiscard]] Rect Bounds() const {
        float ex = radius, ey = radius;
        if (kind == ShapeKind::Box) {
            ex = std::fabs(axisX.x) * half.x + std::fabs(axisY.x) * half.y;
            ey = std::fabs(axisX.y) * half.x + std::fabs(axisY.y) * half.y;
        }
        return {centre.x - ex, centre.y - ey, 2 * ex, 2 * ey};
    }
    // Boundary points count as inside.
    [[nodiscard]] bool Contains(Vec2 p) const {
        const Vec2 d = p - centre;
        if (kind == ShapeKind::Circle) return d.SqrMagnitude() <= radius * radius;
        return std::fabs(d.x * axisX.x + d.y * axisX.y) <= half.x && std::fabs(d.x * axisY.x + d.y * axisY.y) <= half.y;
    }
    // The same shape moved by `delta`.
    [[nodiscard]] Shape2D Moved(Vec2 delta) const {
        Shape2D s = *this;
        s.centre += delta;
        return s;
    }
};

}  // namespace engine
