/*
 * Derives world position, rotation and scale from the local values by walking up the parents on
 * each call. Nothing is cached, so a change to a parent shows at once. The setters go the other
 * way and store whatever local value gives the requested world value.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// The child `m` is applied first: a scale of 2 with tx 10, followed by a child at tx 3, gives 2 *
// 3 + 10 = 16.
Affine2D Affine2D::Then(const Affine2D& m) const {
    Affine2D r;
    r.a = a * m.a + c * m.b;
    r.b = b * m.a + d * m.b;
    r.c = a * m.c + c * m.d;
    r.d = b * m.c + d * m.d;
    r.tx = a * m.tx + c * m.ty + tx;
    r.ty = b * m.tx + d * m.ty + ty;
    r.tz = tz + m.tz;
    return r;
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    Affine2D r;
    if (std::fabs(det) < 1e-20f) {  // a zero scale: nothing maps back; keep it finite
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    const float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the inverted axes: scale 2 with tx 10 inverts to scale 0.5 with tx -5, which takes 16
    // back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p != nullptr ? &p->transform() : nullptr;
}

Affine2D Transform::LocalMatrix() const {
    const float rad = localRotationZ * kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine2D m;
    // Scale comes before rotation: with x scale 2 and a turn of 90 degrees, (1, 0) lands at about
    // (0, 2).
    m.a = cs * localScale.x;
    m.b = sn * localScale.x;
    m.c = -sn * localScale.y;
    m.d = cs * localScale.y;
    m.tx = localPosition.x;
    m.ty = localPosition.y;
    m.tz = localPosition.z;
    return m;
}

Affine2D Transform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) m = p->LocalMatrix().Then(m);
    return m;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p == nullptr ? localPosition : p->TransformPoint(localPosition);
}

void Transform::SetPosition(Vec3 worldPosition) {
    const Transform* p = parent();
    localPosition = p == nullptr ? worldPosition : p->InverseTransformPoint(worldPosition);
}

float Transform::rotationZ() const {
    float r = localRotationZ;
    // The sum is not wrapped, so 200 degrees under a parent at 200 reads 400.
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) r += p->localRotationZ;
    return r;
}

void Transform::SetRotationZ(float worldDegrees) {
    const Transform* p = parent();
    localRotationZ = p == nullptr ? worldDegrees : worldDegrees - p->rotationZ();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (const Transform* p = parent(); p != nullptr; p = p->parent())
        s = Vec3{s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

Vec2 Transform::right() const {
    const float rad = rotationZ() * kDeg2Rad;
    return {std::cos(rad), std::sin(rad)};
}

Vec2 Transform::up() const {
    const float rad = rotationZ() * kDeg2Rad;
    return {-std::sin(rad), std::cos(rad)};
}

}  // namespace engine
