/*
 * Builds the world box from the live pose; the sign of a size component is ignored.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

namespace engine {

Shape2D BoxCollider2D::WorldShape() const {
    const Pose pose = WorldPose();
    return Shape2D::Box(pose.centre, {std::fabs(size.x) * pose.scale.x, std::fabs(size.y) * pose.scale.y},
                        pose.rotationZ);
}

}  // namespace engine
