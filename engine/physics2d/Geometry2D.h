#pragma once
// Exact shape-against-shape tests behind the physics queries: overlap, the
// first contact of a shape swept along a straight line, and the contact point
// of two overlapping shapes.
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics2d/Shape2D.h"

namespace engine::geometry2d {

struct SweepContact {
    float distance = 0;  // how far the moving shape travelled before touching
    Vec2 point{};        // where the two shapes touch (for an overlap: the overlap's centre)
    Vec2 normal{};       // the target's surface normal there, towards the moving shape
};

// Touching boundaries count as overlapping.
[[nodiscard]] bool Overlaps(const Shape2D& a, const Shape2D& b);

// The centre of the region two overlapping shapes share.
// Box and box: the exact centroid of their intersection polygon. Box and
// circle: the centroid of the box clipped by a 32-sided polygon inscribed in
// the circle (the closest point of the box to the circle's centre when that
// leaves nothing, as for a graze). Circle and circle: the middle of the
// overlap of the two discs along the line through their centres.
[[nodiscard]] Vec2 OverlapCentre(const Shape2D& a, const Shape2D& b);

// The first contact of `moving` travelling along `direction` (unit, or zero)
// for at most `maxDistance` with `target`. Shapes that overlap at the start
// touch at distance 0, at their overlap's centre, with normal -direction.
// A zero direction makes this an overlap test.
[[nodiscard]] std::optional<SweepContact> Sweep(const Shape2D& moving, Vec2 direction, float maxDistance,
                                                const Shape2D& target);

}  // namespace engine::geometry2d
