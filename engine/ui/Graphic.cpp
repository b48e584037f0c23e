/*
 * Finds or adds the rect a graphic lives on, and turns that rect plus a matrix into a box a
 * renderer can draw.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    if (RectTransform* cached = rect_.get()) return *cached;
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (rt == nullptr) rt = &gameObject().AddComponent<RectTransform>();
    rect_ = rt;
    return *rt;
}

void Graphic::Awake() { (void)rectTransform(); }

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * stateTint;
    c.a *= groupAlpha;
    return c;
}

bool Graphic::HitTest(Vec2 localPoint) const { return rectTransform().rect().Contains(localPoint); }

// The mapped side vectors give the box its width, height and turn, so any skew in the matrix is
// lost.
Graphic::ScreenQuad Graphic::ToScreenQuad(const Affine2D& m, const Rect& local) {
    const Vec3 centre = m.Apply(local.center());
    const Vec2 ex = m.ApplyVector({local.width, 0});
    const Vec2 ey = m.ApplyVector({0, local.height});
    ScreenQuad q;
    const float w = ex.Magnitude(), h = ey.Magnitude();
    q.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    // Screen y points down, so an unmirrored rect has a negative determinant.
    const float det = m.a * m.d - m.b * m.c;
    q.flipX = det > 0;
    // Undoing the mirror first keeps it out of the angle: a rect scaled by -1 in x gets flipX and
    // 0 degrees, not 180.
    const Vec2 axis = q.flipX ? -ex : ex;
    q.rotationDegrees = (w > 0) ? std::atan2(-axis.y, axis.x) * kRad2Deg : 0.0f;
    // Rounding noise becomes exactly 0, which Image::DrawUi compares against.
    if (std::fabs(q.rotationDegrees) < 1e-4f) q.rotationDegrees = 0;
    return q;
}

}  // namespace engine
