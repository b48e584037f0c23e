/*
 * Turns an angle into a unit vector, taking quarter turns from a table because cos and sin of a
 * rounded angle can leave tiny non-zero parts.
 */
#include "engine/physics2d/Shape2D.h"

namespace engine {

Vec2 DirectionFromDegreesSlow(float degrees) {
    const float turns = degrees / 90.0f;
    if (std::fabs(turns) < 1e9f && std::floor(turns) == turns) {
        // The second modulo brings negative turns into 0 to 3: -90 degrees gives -1, then 3, so
        // {0, -1}.
        switch (((static_cast<long long>(turns) % 4) + 4) % 4) {
            case 0: return {1, 0};
            case 1: return {0, 1};
            case 2: return {-1, 0};
            default: return {0, -1};
        }
    }
    const float rad = degrees * kDeg2Rad;
    return {std::cos(rad), std::sin(rad)};
}

}  // namespace engine
