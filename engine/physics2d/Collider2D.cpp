#include "engine/physics2d/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {
namespace {

// The transform's own local matrix, as Transform builds it, without the
// trigonometry for the common unrotated case.
Affine2D LocalMatrixOf(const Transform& t) {
    float cs = 1, sn = 0;
    if (t.localRotationZ != 0) {
        const float rad = t.localRotationZ * kDeg2Rad;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    Affine2D m;
    m.a = cs * t.localScale.x;
    m.b = sn * t.localScale.x;
    m.c = -sn * t.localScale.y;
    m.d = cs * t.localScale.y;
    m.tx = t.localPosition.x;
    m.ty = t.localPosition.y;
    return m;
}

// parent * child, term for term as Affine2D::Then, so the centre matches
// Transform::TransformPoint to the last bit (z is not needed here).
Affine2D Compose(const Affine2D& p, const Affine2D& m) {
    Affine2D r;
    r.a = p.a * m.a + p.c * m.b;
    r.b = p.b * m.a + p.d * m.b;
    r.c = p.a * m.c + p.c * m.d;
    r.d = p.b * m.c + p.d * m.d;
    r.tx = p.a * m.tx + p.c * m.ty + p.tx;
    r.ty = p.b * m.tx + p.d * m.ty + p.ty;
    return r;
}

}  // namespace

Collider2D::Pose Collider2D::WorldPose() const {
    // One walk up the tree gives the matrix, the summed rotation and the lossy scale.
    const GameObject* o = &gameObject();
    const Transform& self = o->transform();
    Affine2D m = LocalMatrixOf(self);
    float rotation = self.localRotationZ;
    float sx = self.localScale.x, sy = self.localScale.y;
    for (const GameObject* p = o->parent(); p != nullptr; p = p->parent()) {
        const Transform& t = p->transform();
        m = Compose(LocalMatrixOf(t), m);
        rotation += t.localRotationZ;
        sx *= t.localScale.x;
        sy *= t.localScale.y;
    }
    const float cx = m.a * offset.x + m.c * offset.y + m.tx;
    const float cy = m.b * offset.x + m.d * offset.y + m.ty;
    return {{cx, cy}, rotation, {std::fabs(sx), std::fabs(sy)}};
}

void Collider2D::OnEnable() { world().Service<Physics2D>().Register(*this); }

void Collider2D::OnDisable() {
    if (auto* physics = world().FindService<Physics2D>()) physics->Unregister(*this);
}

}  // namespace engine
