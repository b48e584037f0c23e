#pragma once
// One result of a ray, box or circle query.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // what was hit (valid until it is destroyed)
    Vec2 point{};     // where the probe touched it (an overlap's centre when it started inside)
    Vec2 normal{};    // the collider's surface normal there; -direction when the probe started inside
    Vec2 centroid{};  // where the probe's centre was at the contact
    float distance = 0;  // travelled before the contact
    float fraction = 0;  // distance / the query's distance (0 for an unbounded one)

    [[nodiscard]] GameObject* gameObject() const;
    [[nodiscard]] Transform* transform() const;
};

}  // namespace engine
