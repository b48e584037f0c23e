/*
 * Keeps the registered colliders sorted by creation order and answers casts and overlap queries
 * against them. A query builds a probe shape, ForEachCandidate narrows the entries by layer and
 * bounds, and the exact geometry tests decide; casts then sort by distance, while overlaps stay in
 * creation order. With auto sync on, queries refresh entries from the live transforms. With it
 * off, they read shapes cached by the last SyncTransforms or registration, through culling arrays
 * that must match `entries_` index for index.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Geometry2D.h"

namespace engine {
namespace {

// Evaluated without short cuts: the answer is nearly always "no", which the
// branch predictor learns, while the four separate answers are not.
bool Touch(const Rect& a, const Rect& b) {
    // Edges that only meet pass, as they do in the exact tests; a stricter check here would lose
    // touching contacts.
    return static_cast<bool>(static_cast<int>(a.xMin() <= b.xMax()) & static_cast<int>(b.xMin() <= a.xMax()) &
                             static_cast<int>(a.yMin() <= b.yMax()) & static_cast<int>(b.yMin() <= a.yMax()));
}

// The smallest rectangle around both; Rect is built from its lower corner and its size, hence the
// subtractions.
Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Negative and NaN distances make the query an overlap test at the origin.
float CleanDistance(float d) { return d >= 0 ? d : 0; }

// Equal distances are common, since shapes overlapping at the start all report 0; creation order
// then keeps the result repeatable. Both hits need a collider.
bool HitBefore(const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->colliderId() < b.collider->colliderId();
}

}  // namespace

GameObject* RaycastHit2D::gameObject() const { return collider != nullptr ? &collider->gameObject() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

Physics2D::Physics2D(World& world) : world_(world) {
    // Ahead of everything in the frame, so cached shapes are this frame's.
    frameHook_ = world_.AddFrameHook(
        FramePhase::Input,
        [this] {
            // With auto sync on, each query refreshes what it looks at, so a pass here would be
            // wasted work.
            if (!autoSync_) SyncTransforms();
        },
        INT_MIN);
}

// The hook's lambda holds `this`, so it must not outlive the object.
Physics2D::~Physics2D() { world_.RemoveFrameHook(frameHook_); }

// ---------------------------------------------------------------- registry

void Physics2D::Register(Collider2D& collider) {
    const std::uint64_t id = collider.colliderId();
    // The binary search relies on `entries_` being sorted by id; inserting at the place it finds
    // keeps that true and gives overlap results their creation order.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t key) { return e.id < key; });
    // Registering the same collider twice changes nothing.
    if (it != entries_.end() && it->collider == &collider) return;
    Entry e{&collider, id, {}, {}, 0};
    // Filled in before insertion, so the collider can be found at once even when no sync follows.
    Refresh(e);
    entries_.insert(it, e);
    // An insertion shifts the entries after it, so the arrays would otherwise pair bounds with the
    // wrong collider.
    if (!autoSync_) RebuildCullingArrays();
}

void Physics2D::Unregister(Collider2D& collider) {
    const std::uint64_t id = collider.colliderId();
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t key) { return e.id < key; });
    // A collider that is not registered is ignored.
    if (it == entries_.end() || it->collider != &collider) return;
    entries_.erase(it);
    if (!autoSync_) RebuildCullingArrays();
}

// Reads the shape from the live transform, which walks up the object's parents. A layer outside
// 0..31 gives the bit 0, which matches no mask.
void Physics2D::Refresh(Entry& e) const {
    e.shape = e.collider->WorldShape();
    e.bounds = e.shape.Bounds();
    e.layerBit = LayerMask::Layer(e.collider->gameObject().layer()).value;
}

void Physics2D::SetAutoSyncTransforms(bool on) {
    autoSync_ = on;
    // The culling arrays are not maintained while auto sync is on, so they are filled before the
    // first query that reads them.
    if (!on) SyncTransforms();
}

void Physics2D::SyncTransforms() {
    for (Entry& e : entries_) Refresh(e);
    RebuildCullingArrays();
}

// Copies bounds and layer bits into separate flat arrays, which the culling loop can read without
// touching the larger entries.
void Physics2D::RebuildCullingArrays() {
    const std::size_t n = entries_.size();
    minX_.resize(n);
    minY_.resize(n);
    maxX_.resize(n);
    maxY_.resize(n);
    layerBits_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Rect& b = entries_[i].bounds;
        minX_[i] = b.xMin();
        minY_[i] = b.yMin();
        maxX_[i] = b.xMax();
        maxY_[i] = b.yMax();
        layerBits_[i] = entries_[i].layerBit;
    }
}

// Calls `fn` in creation order for entries whose layer is in `mask` and whose bounds meet `area`;
// a null area skips the bounds check. `fn` must not register or unregister colliders, because the
// loops hold positions in `entries_`.
template <class Fn>
void Physics2D::ForEachCandidate(LayerMask mask, const Rect* area, Fn&& fn) {
    if (autoSync_) {
        for (Entry& e : entries_) {
            // The layer is tested before the refresh because it is much cheaper than working out
            // the world shape.
            if (!mask.Contains(e.collider->gameObject().layer())) continue;
            Refresh(e);
            if (area != nullptr && !Touch(*area, e.bounds)) continue;
            fn(e);
        }
        return;
    }
    // Infinite limits stand in for a missing area, so the same loop serves both cases.
    const float inf = kInfinity;
    const float qx0 = area != nullptr ? area->xMin() : -inf, qx1 = area != nullptr ? area->xMax() : inf;
    const float qy0 = area != nullptr ? area->yMin() : -inf, qy1 = area != nullptr ? area->yMax() : inf;
    const std::size_t n = entries_.size();
    for (std::size_t base = 0; base < n; base += 64) {
        // The last block may be short: 150 colliders make blocks of 64, 64 and 22.
        const std::size_t count = std::min<std::size_t>(64, n - base);
        const float* x0 = minX_.data() + base;
        const float* x1 = maxX_.data() + base;
        const float* y0 = minY_.data() + base;
        const float* y1 = maxY_.data() + base;
        const std::uint32_t* layers = layerBits_.data() + base;
        // Written so that the compiler tests several colliders per instruction.
        alignas(64) std::uint8_t ok[64] = {};
        for (std::size_t j = 0; j < count; ++j) {
            ok[j] = static_cast<std::uint8_t>(static_cast<int>(x0[j] <= qx1) & static_cast<int>(qx0 <= x1[j]) &
                                              static_cast<int>(y0[j] <= qy1) & static_cast<int>(qy0 <= y1[j]) &
                                              static_cast<int>((layers[j] & mask.value) != 0));
        }
        // Eight answers at a time: most groups hold none.
        for (std::size_t g = 0; g < count; g += 8) {
            std::uint64_t group = 0;
            // Reads eight bytes even when the last group is short. That stays inside `ok`, and the
            // unused bytes are zero: with 22 colliders the group at 16 also reads the empty places
            // 22 and 23.
            std::memcpy(&group, ok + g, sizeof group);
            if (group == 0) continue;
            for (std::size_t j = g; j < g + 8 && j < count; ++j)
                if (ok[j] != 0) fn(entries_[base + j]);
        }
    }
}

// ---------------------------------------------------------------- casts

std::vector<RaycastHit2D> Physics2D::CastAll(const Shape2D& probe, Vec2 direction, float distance, LayerMask mask,
                                             bool isRay) {
    // Shared by rays, boxes and circles; only `isRay` changes how the hit point is chosen.
    std::vector<RaycastHit2D> hits;
    if (!Finite(probe.centre)) return hits;
    const Vec2 dir = direction.Normalized();
    distance = CleanDistance(distance);
    const bool moving = dir != Vec2{} && distance > 0;
    // Also makes an infinite cast without a direction bounded, so culling by area still works. A
    // zero distance keeps `dir`, and hits then still report its opposite as the normal.
    if (!moving) distance = 0;
    const bool bounded = std::isfinite(distance);
    // The probe moves straight without turning, so its whole path lies within the rectangle around
    // its start and end bounds. An infinite cast has no such rectangle and filters by layer only.
    const Rect area = bounded ? Union(probe.Bounds(), probe.Moved(dir * distance).Bounds()) : Rect{};
    ForEachCandidate(mask, bounded ? &area : nullptr, [&](const Entry& e) {
        auto contact = geometry2d::Sweep(probe, dir, distance, e.shape);
        if (!contact) return;
        RaycastHit2D hit;
        hit.collider = e.collider;
        hit.distance = contact->distance;
        // A ray that starts in or on a collider reports its own origin.
        hit.point = isRay && contact->distance == 0 ? probe.centre : contact->point;
        hit.normal = contact->normal;
        hit.centroid = probe.centre + dir * contact->distance;
        // Share of the requested distance: contact at 3 of 12 gives 0.25. It stays 0 for an
        // infinite cast or one that does not move.
        hit.fraction = bounded && distance > 0 ? contact->distance / distance : 0;
        hits.push_back(hit);
    });
    std::stable_sort(hits.begin(), hits.end(), HitBefore);
    return hits;
}

std::optional<RaycastHit2D> Physics2D::CastClosest(const Shape2D& probe, Vec2 direction, float distance,
                                                   LayerMask mask, bool isRay) {
    // Collects and sorts all hits before taking the first, so it costs no less than the matching
    // cast for all.
    auto hits = CastAll(probe, direction, distance, mask, isRay);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    // A ray is a circle of radius 0, so it needs no geometry of its own.
    return CastClosest(Shape2D::Circle(origin, 0), direction, distance, mask, true);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return CastAll(Shape2D::Circle(origin, 0), direction, distance, mask, true);
}

std::optional<RaycastHit2D> Physics2D::BoxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                               float distance, LayerMask mask) {
    return CastClosest(Shape2D::Box(origin, size, angleDeg), direction, distance, mask, false);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                                float distance, LayerMask mask) {
    return CastAll(Shape2D::Box(origin, size, angleDeg), direction, distance, mask, false);
}

std::optional<RaycastHit2D> Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                  LayerMask mask) {
    return CastClosest(Shape2D::Circle(origin, radius), direction, distance, mask, false);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   LayerMask mask) {
    return CastAll(Shape2D::Circle(origin, radius), direction, distance, mask, false);
}

// ---------------------------------------------------------------- overlaps

void Physics2D::OverlapAll(const Shape2D& probe, LayerMask mask, std::vector<Collider2D*>& out, bool firstOnly) {
    // Cleared before the early return, so results from a previous call never remain in the
    // caller's vector.
    out.clear();
    if (!Finite(probe.centre)) return;
    const Rect area = probe.Bounds();
    ForEachCandidate(mask, &area, [&](const Entry& e) {
        // The candidate loop cannot be stopped from here, so later entries are passed over. The
        // one kept is the earliest created, not the nearest.
        if (firstOnly && !out.empty()) return;
        if (geometry2d::Overlaps(probe, e.shape)) out.push_back(e.collider);
    });
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angleDeg, LayerMask mask) {
    std::vector<Collider2D*> out;
    OverlapAll(Shape2D::Box(point, size, angleDeg), mask, out, false);
    return out;
}

void Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angleDeg, std::vector<Collider2D*>& out, LayerMask mask) {
    // Works in the caller's vector, whose capacity survives the clear, so repeated queries can
    // avoid allocating.
    OverlapAll(Shape2D::Box(point, size, angleDeg), mask, out, false);
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angleDeg, LayerMask mask) {
    std::vector<Collider2D*> out;
    OverlapAll(Shape2D::Box(point, size, angleDeg), mask, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, LayerMask mask) {
    std::vector<Collider2D*> out;
    OverlapAll(Shape2D::Circle(point, radius), mask, out, false);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, LayerMask mask) {
    std::vector<Collider2D*> out;
    OverlapAll(Shape2D::Circle(point, radius), mask, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
    std::vector<Collider2D*> out;
    // A point is a circle of radius 0; one lying exactly on a collider's edge counts as inside.
    OverlapAll(Shape2D::Circle(point, 0), mask, out, false);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    std::vector<Collider2D*> out;
    OverlapAll(Shape2D::Circle(point, 0), mask, out, true);
    return out.empty() ? nullptr : out.front();
}

}  // namespace engine
