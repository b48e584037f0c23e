/*
 * Builds the world disc; radius 0.5 under scale (-2, 3) becomes 1.5.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

Shape2D CircleCollider2D::WorldShape() const {
    const Pose pose = WorldPose();
    return Shape2D::Circle(pose.centre, std::fabs(radius) * std::max(pose.scale.x, pose.scale.y));
}

}  // namespace engine
