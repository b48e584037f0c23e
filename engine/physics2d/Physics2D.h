#pragma once
// The World's 2D queries (a service): rays, box and circle casts and overlap
// tests against the enabled colliders of active objects, filtered by layer
// mask. There is no simulation. Results come in a defined order: by distance,
// then by collider id (creation order); overlap lists by collider id.
//
// Shapes are read from the live transforms at each query. With
// autoSyncTransforms switched off, shapes, sizes and layers are read once per
// frame (at its start), at SyncTransforms() and when a collider is enabled;
// bursts of queries are then many times cheaper, but a move made since the
// last read is not seen.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/physics2d/Shape2D.h"

namespace engine {

class Collider2D;
class World;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics2D(World& world);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // ---- rays: a direction shorter than 1e-5 has none, and the ray becomes a point test ----
    // A ray that starts inside a collider hits it at distance 0 at its origin, normal -direction.
    [[nodiscard]] std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                      LayerMask mask = LayerMask::All());
    [[nodiscard]] std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                       LayerMask mask = LayerMask::All());

    // ---- box casts: a box of full `size` turned `angleDeg`, swept from `origin` ----
    // Distance 0 (or no direction) is an overlap test; an overlap's point is
    // the centre of the shared region (see geometry2d::OverlapCentre).
    [[nodiscard]] std::optional<RaycastHit2D> BoxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                                      float distance = kInfinity, LayerMask mask = LayerMask::All());
    [[nodiscard]] std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                                       float distance = kInfinity, LayerMask mask = LayerMask::All());

    // ---- circle casts ----
    [[nodiscard]] std::optional<RaycastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction,
                                                         float distance = kInfinity,
                                                         LayerMask mask = LayerMask::All());
    [[nodiscard]] std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                          float distance = kInfinity,
                                                          LayerMask mask = LayerMask::All());

    // ---- overlaps: touching counts; single answers are the lowest collider id ----
    [[nodiscard]] std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angleDeg,
                                                         LayerMask mask = LayerMask::All());
    // Fills `out` (cleared first) without allocating once it has grown: for hot loops.
    void OverlapBoxAll(Vec2 point, Vec2 size, float angleDeg, std::vector<Collider2D*>& out,
                       LayerMask mask = LayerMask::All());
    [[nodiscard]] Collider2D* OverlapBox(Vec2 point, Vec2 size, float angleDeg, LayerMask mask = LayerMask::All());
    [[nodiscard]] std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                            LayerMask mask = LayerMask::All());
    [[nodiscard]] Collider2D* OverlapCircle(Vec2 point, float radius, LayerMask mask = LayerMask::All());
    [[nodiscard]] std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::All());
    [[nodiscard]] Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());

    // ---- shape reading ----
    [[nodiscard]] bool autoSyncTransforms() const { return autoSync_; }
    void SetAutoSyncTransforms(bool on);
    // Reads every collider's shape now (only needed with autoSyncTransforms off).
    void SyncTransforms();

    // ---- the registry, kept by the colliders themselves ----
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    [[nodiscard]] std::size_t ColliderCount() const { return entries_.size(); }

private:
    struct Entry {
        Collider2D* collider;
        std::uint64_t id;
        Shape2D shape;
        Rect bounds;
        std::uint32_t layerBit;
    };
    void Refresh(Entry& e) const;
    // Entries on the mask whose bounds touch `area` (all when `area` is null), shapes up to date.
    template <class Fn>
    void ForEachCandidate(LayerMask mask, const Rect* area, Fn&& fn);
    [[nodiscard]] std::vector<RaycastHit2D> CastAll(const Shape2D& probe, Vec2 direction, float distance,
                                                    LayerMask mask, bool isRay);
    [[nodiscard]] std::optional<RaycastHit2D> CastClosest(const Shape2D& probe, Vec2 direction, float distance,
                                                          LayerMask mask, bool isRay);
    void OverlapAll(const Shape2D& probe, LayerMask mask, std::vector<Collider2D*>& out, bool firstOnly);

    // Copies of the synced bounds and layers side by side, so that a query can
    // test many colliders at once without branching.
    void RebuildCullingArrays();

    World& world_;
    std::vector<Entry> entries_;  // sorted by collider id
    std::vector<float> minX_, minY_, maxX_, maxY_;
    std::vector<std::uint32_t> layerBits_;
    bool autoSync_ = true;
    SubscriptionToken frameHook_ = 0;
};

}  // namespace engine
