/*
 * Works out, for circles and boxes, whether two shapes overlap, where the middle of their shared
 * region lies, and when a moving shape first touches another. Sweep and Overlaps choose a routine
 * by shape kind; mixed pairs are solved in the box's own frame, where the box is axis-aligned, and
 * sweep results are turned back to world space. A sweep whose shapes already touch takes its
 * contact point from OverlapCentre. No state is kept between calls.
 */
#include "engine/physics2d/Geometry2D.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine::geometry2d {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Also sizes the storage of Polygon, so raising it raises the capacity too.
constexpr int kCircleSides = 32;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// World vector to a box's local frame and back.
Vec2 ToLocal(const Shape2D& box, Vec2 v) { return {Dot(v, box.axisX), Dot(v, box.axisY)}; }
// Undoes ToLocal only while the two axes are perpendicular and of unit length.
Vec2 ToWorld(const Shape2D& box, Vec2 v) { return box.axisX * v.x + box.axisY * v.y; }

// The point of the box closest to `p`, in the box's frame. A point inside comes back unchanged, so
// `p` minus the result is zero there.
Vec2 ClampToBox(Vec2 p, Vec2 half) {
    return {Mathf::Clamp(p.x, -half.x, half.x), Mathf::Clamp(p.y, -half.y, half.y)};
}

struct Interval {
    float lo, hi;
};

// The stretch the shape covers along `n`, which must have unit length for a circle's radius to be
// right. A box adds the share of each half extent: half size (2, 1) turned by 45 degrees reaches
// (2 + 1) * 0.707 = 2.12 to each side along x.
Interval Project(const Shape2D& s, Vec2 n) {
    const float c = Dot(s.centre, n);
    const float e = s.kind == ShapeKind::Circle
                        ? s.radius
                        : std::fabs(Dot(s.axisX, n)) * s.half.x + std::fabs(Dot(s.axisY, n)) * s.half.y;
    return {c - e, c + e};
}

std::array<Vec2, 4> BoxCorners(const Shape2D& b) {
    const Vec2 ex = b.axisX * b.half.x, ey = b.axisY * b.half.y;
    return {b.centre + ex + ey, b.centre - ex + ey, b.centre - ex - ey, b.centre + ex - ey};  // counter-clockwise
}

// A small convex polygon with room for a 32-gon clipped by four half-planes.
struct Polygon {
    // Cutting a convex polygon by one line adds at most one corner, so 32 sides and four cuts need
    // 36 of these 40 places.
    std::array<Vec2, kCircleSides + 8> v{};
    int n = 0;
    void Push(Vec2 p) {
        // A point beyond the capacity is dropped instead of being written past the array.
        if (n < static_cast<int>(v.size())) v[static_cast<std::size_t>(n++)] = p;
    }
};

// Keeps the part of `poly` where Dot(p - origin, normal) <= limit.
Polygon ClipHalfPlane(const Polygon& poly, Vec2 origin, Vec2 normal, float limit) {
    Polygon out;
    // An empty polygon skips the loop, so the modulo by `n` never divides by zero.
    for (int i = 0; i < poly.n; ++i) {
        const Vec2 a = poly.v[static_cast<std::size_t>(i)];
        const Vec2 b = poly.v[static_cast<std::size_t>((i + 1) % poly.n)];
        const float da = Dot(a - origin, normal) - limit;
        const float db = Dot(b - origin, normal) - limit;
        if (da <= 0) out.Push(a);
        // The edge crosses the line strictly, so a corner lying on it is not added a second time.
        // With da = -1 and db = 3 the cut is at -1 / -4, a quarter of the way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.Push(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// A box is the common part of four half-planes, two opposite ones per axis, so four cuts in a row
// leave the intersection.
Polygon ClipByBox(Polygon poly, const Shape2D& box) {
    poly = ClipHalfPlane(poly, box.centre, box.axisX, box.half.x);
    poly = ClipHalfPlane(poly, box.centre, -box.axisX, box.half.x);
    poly = ClipHalfPlane(poly, box.centre, box.axisY, box.half.y);
    poly = ClipHalfPlane(poly, box.centre, -box.axisY, box.half.y);
    return poly;
}

// Area-weighted centre of the polygon; nullopt tells the caller that clipping left nothing.
std::optional<Vec2> Centroid(const Polygon& poly) {
    if (poly.n == 0) return std::nullopt;
    // Relative to the first vertex, to keep precision far from the origin.
    const Vec2 o = poly.v[0];
    double area2 = 0, cx = 0, cy = 0;
    for (int i = 0; i < poly.n; ++i) {
        const Vec2 a = poly.v[static_cast<std::size_t>(i)] - o;
        const Vec2 b = poly.v[static_cast<std::size_t>((i + 1) % poly.n)] - o;
        const double cross = static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        area2 += cross;
        cx += (a.x + b.x) * cross;
        cy += (a.y + b.y) * cross;
    }
    // `area2` is twice the signed area, hence the factor 3 instead of 6. A unit square from its
    // first corner sums to area2 = 2 and cx = 3, giving 3 / 6 = 0.5. The sign cancels in the
    // division, so the winding does not matter.
    if (std::fabs(area2) > 1e-12) {
        return o + Vec2{static_cast<float>(cx / (3 * area2)), static_cast<float>(cy / (3 * area2))};
    }
    // No area (the shapes only touch): the middle of what is left.
    Vec2 sum{};
    for (int i = 0; i < poly.n; ++i) sum += poly.v[static_cast<std::size_t>(i)] - o;
    return o + sum / static_cast<float>(poly.n);
}

Polygon BoxPolygon(const Shape2D& box) {
    Polygon p;
    for (Vec2 c : BoxCorners(box)) p.Push(c);
    return p;
}

Polygon CirclePolygon(const Shape2D& circle) {
    Polygon p;
    for (int i = 0; i < kCircleSides; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kCircleSides;
        p.Push(circle.centre + Vec2{std::cos(a), std::sin(a)} * circle.radius);
    }
    return p;
}

Vec2 CircleBoxOverlapCentre(const Shape2D& circle, const Shape2D& box) {
    // A zero radius has no area to clip, so a point goes straight to the closest point of the box.
    if (circle.radius > 0) {
        if (auto c = Centroid(ClipByBox(CirclePolygon(circle), box))) return *c;
    }
    return box.centre + ToWorld(box, ClampToBox(ToLocal(box, circle.centre - box.centre), box.half));
}

// A ray from `p` along `v` (box frame) against the box of half size `h`
// rounded by `r`, when `p` starts outside it. Gives the entry time, the
// centre's position there and the outward normal of the rounded shape.
struct RoundedHit {
    float t;
    Vec2 at;
    Vec2 normal;
};
// First finds the entry into the plain box grown by `r` on each side, then corrects the result if
// that entry lies beside a corner, where the grown box sticks out past the rounded shape.
std::optional<RoundedHit> RayVsRoundedBox(Vec2 p, Vec2 v, Vec2 h, float r, float maxT) {
    // Starting outside and standing still gives no entry; it also keeps `a` below from being a
    // zero divisor.
    if (v.x == 0 && v.y == 0) return std::nullopt;
    const Vec2 big{h.x + r, h.y + r};
    float tmin = -kInf, tmax = kInf;
    Vec2 normal{};
    const float pc[2] = {p.x, p.y}, vc[2] = {v.x, v.y}, bc[2] = {big.x, big.y};
    for (int i = 0; i < 2; ++i) {
        // Moving parallel to this pair of faces: the path is either outside them for good or not
        // limited by them.
        if (vc[i] == 0) {
            if (std::fabs(pc[i]) > bc[i]) return std::nullopt;
            continue;
        }
        float t1 = (-bc[i] - pc[i]) / vc[i], t2 = (bc[i] - pc[i]) / vc[i];
        float side = -1;  // entering through the -face
        if (t1 > t2) {
            std::swap(t1, t2);
            side = 1;
        }
        // The pair of faces entered last sets the entry time and the normal. From p = (-5, 0)
        // along v = (1, 0) into big = (2, 2), x gives t1 = 3, t2 = 7 and the normal (-1, 0).
        if (t1 > tmin) {
            tmin = t1;
            normal = i == 0 ? Vec2{side, 0} : Vec2{0, side};
        }
        tmax = std::min(tmax, t2);
    }
    if (tmin > tmax || tmax < 0 || tmin > maxT) return std::nullopt;
    const float t = std::max(tmin, 0.0f);
    Vec2 at = p + v * t;
    if (r > 0 && std::fabs(at.x) > h.x && std::fabs(at.y) > h.y) {
        // Entered the expanded box beside a corner: the rounded corner decides.
        const Vec2 corner{at.x > 0 ? h.x : -h.x, at.y > 0 ? h.y : -h.y};
        const Vec2 m = p - corner;
        // Coefficients of |m + v * s| = r, squared. `b` is half the usual linear term, so the
        // factors 4 and 2 drop out of the formula; a negative `disc` means the path passes the
        // corner by.
        const float a = Dot(v, v), b = Dot(m, v), c = Dot(m, m) - r * r;
        const float disc = b * b - a * c;
        if (disc < 0) return std::nullopt;
        const float s = std::max((-b - std::sqrt(disc)) / a, 0.0f);
        // The rounded corner is reached later than the grown box, so the limit has to be checked
        // again.
        if (s > maxT) return std::nullopt;
        at = p + v * s;
        const Vec2 out = at - corner;
        const float len = out.Magnitude();
        return RoundedHit{s, at, len > 0 ? out / len : normal};
    }
    return RoundedHit{t, at, normal};
}

// For each face axis, finds when the two projections meet and when they part. The boxes touch from
// the latest meeting to the earliest parting. Unit boxes of half size 1 with centres 5 apart,
// moving straight at each other's face, meet at 4 - 1 = 3 and part at 6 + 1 = 7.
std::optional<SweepContact> SweepBoxBox(const Shape2D& a, Vec2 dir, float maxDistance, const Shape2D& b) {
    const std::array<Vec2, 4> axes{a.axisX, a.axisY, b.axisX, b.axisY};
    float tFirst = -kInf, tLast = kInf;
    Vec2 normal = -dir;
    for (Vec2 n : axes) {
        const Interval pa = Project(a, n), pb = Project(b, n);
        const float v = Dot(dir, n);
        if (v == 0) {
            // No movement along this axis, so a gap here never closes.
            if (pa.hi < pb.lo || pa.lo > pb.hi) return std::nullopt;
            continue;
        }
        float enter = (pb.lo - pa.hi) / v, exit = (pb.hi - pa.lo) / v;
        if (enter > exit) std::swap(enter, exit);
        if (enter > tFirst) {
            tFirst = enter;
            // The target's face looks back against the movement, so the axis is flipped when the
            // box moves along it.
            normal = v > 0 ? -n : n;
        }
        tLast = std::min(tLast, exit);
        if (tFirst > tLast) return std::nullopt;
    }
    if (tLast < 0 || tFirst > maxDistance) return std::nullopt;
    // Also taken for a zero direction: no axis then raises `tFirst` above minus infinity, and
    // boxes apart on some axis have already returned.
    if (tFirst <= 0) return SweepContact{0, OverlapCentre(a, b), -dir};

    // Touching at tFirst: the middle of the touching faces (or the touching corner).
    const Shape2D at = a.Moved(dir * tFirst);
    const Vec2 tangent{-normal.y, normal.x};
    const auto ca = BoxCorners(at), cb = BoxCorners(b);
    float faceB = -kInf, faceA = kInf;
    for (Vec2 c : cb) faceB = std::max(faceB, Dot(c, normal));
    for (Vec2 c : ca) faceA = std::min(faceA, Dot(c, normal));
    // Both corners of a face parallel to the contact must pass the tests below despite rounding,
    // which grows with size, so the tolerance follows the largest half extent.
    const float eps = 1e-4f * (1.0f + std::max({a.half.x, a.half.y, b.half.x, b.half.y}));
    Interval sb{kInf, -kInf}, sa{kInf, -kInf};
    for (Vec2 c : cb) {
        if (Dot(c, normal) < faceB - eps) continue;
        sb.lo = std::min(sb.lo, Dot(c, tangent));
        sb.hi = std::max(sb.hi, Dot(c, tangent));
    }
    for (Vec2 c : ca) {
        if (Dot(c, normal) > faceA + eps) continue;
        sa.lo = std::min(sa.lo, Dot(c, tangent));
        sa.hi = std::max(sa.hi, Dot(c, tangent));
    }
    // The stretch both faces share along the tangent: spans -1..1 and 0..4 share 0..1, so the
    // contact is at 0.5. A single touching corner gives a span of no length, which becomes the
    // contact itself.
    const float lo = std::max(sa.lo, sb.lo), hi = std::min(sa.hi, sb.hi);
    const float mid = (lo + hi) * 0.5f;
    return SweepContact{tFirst, normal * faceB + tangent * mid, normal};
}

// Shrinks the circle to its centre and grows the box by the radius, which turns the sweep into a
// ray against a rounded box.
std::optional<SweepContact> SweepCircleBox(const Shape2D& c, Vec2 dir, float maxDistance, const Shape2D& box) {
    const Vec2 p = ToLocal(box, c.centre - box.centre);
    const Vec2 gap = p - ClampToBox(p, box.half);
    // Must come before the ray test, which expects a start outside the rounded box.
    if (gap.SqrMagnitude() <= c.radius * c.radius) return SweepContact{0, OverlapCentre(c, box), -dir};
    auto hit = RayVsRoundedBox(p, ToLocal(box, dir), box.half, c.radius, maxDistance);
    if (!hit) return std::nullopt;
    // The hit gives the circle's centre; one radius back along the normal lies the box's surface.
    const Vec2 surface = hit->at - hit->normal * c.radius;
    return SweepContact{hit->t, box.centre + ToWorld(box, surface), ToWorld(box, hit->normal)};
}

std::optional<SweepContact> SweepBoxCircle(const Shape2D& box, Vec2 dir, float maxDistance, const Shape2D& c) {
    // The circle moves the other way relative to the box.
    const Vec2 p = ToLocal(box, c.centre - box.centre);
    const Vec2 gap = p - ClampToBox(p, box.half);
    if (gap.SqrMagnitude() <= c.radius * c.radius) return SweepContact{0, OverlapCentre(box, c), -dir};
    auto hit = RayVsRoundedBox(p, -ToLocal(box, dir), box.half, c.radius, maxDistance);
    if (!hit) return std::nullopt;
    const Vec2 surface = hit->at - hit->normal * c.radius;  // on the box, in its frame at contact
    // The box has moved by the time of contact, so its frame starts at the moved centre. The
    // normal is flipped because it has to leave the circle, which is the target here.
    return SweepContact{hit->t, box.centre + dir * hit->t + ToWorld(box, surface), -ToWorld(box, hit->normal)};
}

std::optional<SweepContact> SweepCircleCircle(const Shape2D& a, Vec2 dir, float maxDistance, const Shape2D& b) {
    const Vec2 m = a.centre - b.centre;
    const float reach = a.radius + b.radius;
    // With a unit direction the contact solves t * t + 2 * bb * t + c = 0. Radii 1 and 1, centres
    // 5 apart and a head-on path give c = 21, bb = -5, disc = 4 and t = 5 - 2 = 3.
    const float c = Dot(m, m) - reach * reach;
    if (c <= 0) return SweepContact{0, OverlapCentre(a, b), -dir};
    if (dir.x == 0 && dir.y == 0) return std::nullopt;
    const float bb = Dot(m, dir);
    const float disc = bb * bb - c;
    // Moving away or sideways never closes the gap; a negative `disc` passes by.
    if (bb >= 0 || disc < 0) return std::nullopt;
    const float t = -bb - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    const Vec2 out = a.centre + dir * t - b.centre;
    const float len = out.Magnitude();
    const Vec2 n = len > 0 ? out / len : -dir;
    return SweepContact{std::max(t, 0.0f), b.centre + n * b.radius, n};
}

}  // namespace

bool Overlaps(const Shape2D& a, const Shape2D& b) {
    if (a.kind == ShapeKind::Circle && b.kind == ShapeKind::Circle) {
        const float reach = a.radius + b.radius;
        return (a.centre - b.centre).SqrMagnitude() <= reach * reach;
    }
    if (a.kind == ShapeKind::Circle || b.kind == ShapeKind::Circle) {
        const Shape2D& c = a.kind == ShapeKind::Circle ? a : b;
        const Shape2D& box = a.kind == ShapeKind::Circle ? b : a;
        const Vec2 p = ToLocal(box, c.centre - box.centre);
        // Compares squared lengths with the closest point of the box; a centre inside gives 0 and
        // so overlaps for any radius.
        return (p - ClampToBox(p, box.half)).SqrMagnitude() <= c.radius * c.radius;
    }
    if (a.axisX.y == 0 && b.axisX.y == 0) {
        // Both upright (the common case): their bounds are the boxes themselves.
        const Vec2 gap = a.centre - b.centre;
        return std::fabs(gap.x) <= a.half.x + b.half.x && std::fabs(gap.y) <= a.half.y + b.half.y;
    }
    // Two boxes are apart exactly when one of their face axes shows a gap between the projections.
    // The strict comparisons let touching edges count as overlap.
    for (Vec2 n : {a.axisX, a.axisY, b.axisX, b.axisY}) {
        const Interval pa = Project(a, n), pb = Project(b, n);
        if (pa.hi < pb.lo || pa.lo > pb.hi) return false;
    }
    return true;
}

Vec2 OverlapCentre(const Shape2D& a, const Shape2D& b) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) {
        if (auto c = Centroid(ClipByBox(BoxPolygon(a), b))) return *c;
        return (a.centre + b.centre) * 0.5f;  // only reached through rounding
    }
    if (a.kind == ShapeKind::Circle && b.kind == ShapeKind::Circle) {
        const Vec2 d = b.centre - a.centre;
        const float len = d.Magnitude();
        // Shared centres give no line to measure along, and the smaller disc is the overlap.
        if (len == 0) return a.centre;
        const Vec2 u = d / len;
        // Positions along the line from a's centre. Radii 2 and 1 with centres 2.5 apart overlap
        // from 1.5 to 2, so the middle is at 1.75.
        const float lo = std::max(-a.radius, len - b.radius), hi = std::min(a.radius, len + b.radius);
        return a.centre + u * ((lo + hi) * 0.5f);
    }
    return a.kind == ShapeKind::Circle ? CircleBoxOverlapCentre(a, b) : CircleBoxOverlapCentre(b, a);
}

std::optional<SweepContact> Sweep(const Shape2D& moving, Vec2 direction, float maxDistance, const Shape2D& target) {
    if (!(maxDistance >= 0)) maxDistance = 0;  // negative or NaN: an overlap test
    if (moving.kind == ShapeKind::Box) {
        return target.kind == ShapeKind::Box ? SweepBoxBox(moving, direction, maxDistance, target)
                                             : SweepBoxCircle(moving, direction, maxDistance, target);
    }
    return target.kind == ShapeKind::Box ? SweepCircleBox(moving, direction, maxDistance, target)
                                         : SweepCircleCircle(moving, direction, maxDistance, target);
}

}  // namespace engine::geometry2d
