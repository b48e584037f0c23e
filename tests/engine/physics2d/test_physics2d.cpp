/*
 * Checks the 2D physics queries (ray, box and circle casts, overlap tests) and the collider
 * registry behind them against answers worked out by hand. Most cast checks are table rows: each
 * builds a fresh scene, runs one query and compares the collider's name, distance, point and
 * normal. Other tests cover result order, when colliders enter and leave the registry, live
 * against synced shapes, and layer names. Two randomised tests have no hand-made answers and
 * compare two ways of getting the same result: a sweep against stepped overlap tests, and synced
 * queries against live ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Geometry2D.h"
#include "engine/core/Random.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/LayerTable.h"
#include "engine/physics2d/Physics2D.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-3f;
// A 2x2 box turned by 45 degrees reaches this far from its centre along each axis, which is where
// many expected values below come from.
const float kRoot2 = std::sqrt(2.0f);

// A world with its physics service and short builders for colliders. The world must be declared
// first, because the physics reference is initialised from it.
struct Scene {
    World world;
    Physics2D& physics = world.Service<Physics2D>();

    // The values are local, so with a parent given they are in the parent's space and pass through
    // its scale and rotation.
    GameObject& Object(const std::string& name, Vec2 pos, float rot = 0, Vec2 scale = {1, 1},
                       GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent);
        o.transform().localPosition = {pos.x, pos.y, 0};
        o.transform().localRotationZ = rot;
        o.transform().localScale = {scale.x, scale.y, 1};
        return o;
    }
    // Size and offset are in the object's local space, before scaling. Size {1, 1} and offset {1,
    // 0} at x = 10 under scale {-2, 1} give a box 2 wide centred on x = 8.
    BoxCollider2D& Box(const std::string& name, Vec2 pos, Vec2 size, float rot = 0, Vec2 scale = {1, 1},
                       Vec2 offset = {}) {
        return Object(name, pos, rot, scale).AddComponent<BoxCollider2D>(size, offset);
    }
    CircleCollider2D& Circle(const std::string& name, Vec2 pos, float radius, Vec2 scale = {1, 1}) {
        return Object(name, pos, 0, scale).AddComponent<CircleCollider2D>(radius);
    }
};

// Null gives a readable placeholder, so a failed lookup shows up as a name mismatch and not as a
// crash.
std::string NameOf(const Collider2D* c) { return c != nullptr ? c->gameObject().name() : "<none>"; }

// Keeps the order of the hits, so comparing names checks both which colliders were found and how
// they were sorted.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(NameOf(h.collider));
    return out;
}

std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (const auto* c : cs) out.push_back(NameOf(c));
    return out;
}

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, kTol) << what << " y";
}

// One query against a small scene, and the hit it must give (or none).
struct CastCase {
    std::string label;
    std::function<void(Scene&)> build;
    std::function<std::optional<RaycastHit2D>(Physics2D&)> query;
    std::string expectedName;  // "" = no hit
    // This field and the two below are compared only when a hit is expected. Distance is in world
    // units even if the query's direction is not of length 1.
    float distance = 0;
    Vec2 point{};
    Vec2 normal{};
};

// Runs each case in its own Scene, so colliders from one row cannot be hit by the next.
void RunCases(const std::vector<CastCase>& cases) {
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.label);
        Scene s;
        c.build(s);
        const auto hit = c.query(s.physics);
        if (c.expectedName.empty()) {
            // The message must cope with both outcomes, as it names the collider only if there was
            // a hit.
            EXPECT_FALSE(hit.has_value()) << "hit " << NameOf(hit ? hit->collider : nullptr);
            continue;
        }
        // A missing hit ends the whole function here, which keeps the reads below from touching an
        // empty optional but also skips the remaining cases.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(NameOf(hit->collider), c.expectedName);
        EXPECT_NEAR(hit->distance, c.distance, kTol);
        ExpectNear(hit->point, c.point, "point");
        ExpectNear(hit->normal, c.normal, "normal");
    }
}

}  // namespace

// For the box turned by 45 degrees, the ray at y = 0.3 meets the face where |x - 10| + |y| =
// 1.4142, so x = 10 - 1.4142 + 0.3 = 8.886. For the off-centre circle of radius 2, the ray at y =
// 1 enters sqrt(4 - 1) = 1.732 before the centre, at x = 8.268, and the normal is the offset from
// the centre divided by the radius: (-0.866, 0.5).
TEST(Physics2DRaycast, TableOfCases) {
    const Vec2 right{1, 0};
    // The last row projects the centre's distance, 14.142, onto the face normal 15 degrees off the
    // ray: 14.142 * 0.9659 = 13.660. Taking off the half width of 1 and dividing by 0.9659 again
    // gives about 13.107 along the ray.
    std::vector<CastCase> cases = {
        {"axis-aligned box ahead", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}); },
         [=](Physics2D& p) { return p.Raycast({0, 0}, right); }, "B", 9, {9, 0}, {-1, 0}},
        {"box rotated 45 degrees: hits a slanted face",
         [](Scene& s) { s.Box("B", {10, 0}, {2, 2}, 45); },
         [=](Physics2D& p) { return p.Raycast({0, 0.3f}, right); }, "B", 10 - kRoot2 + 0.3f,
         {10 - kRoot2 + 0.3f, 0.3f}, {-1 / kRoot2, 1 / kRoot2}},
        {"negative x scale keeps the box size and mirrors its offset",
         [](Scene& s) { s.Box("B", {10, 0}, {1, 1}, 0, {-2, 1}, {1, 0}); },
         [=](Physics2D& p) { return p.Raycast({0, 0}, right); }, "B", 7, {7, 0}, {-1, 0}},
        {"child of a parent turned round",
         [](Scene& s) {
             // The parent's x scale of -1 puts the child at world x = -5. Its box spans -6 to -4,
             // so a ray going left meets it after 4.
             GameObject& parent = s.Object("P", {0, 0}, 0, {-1, 1});
             GameObject& child = s.Object("C", {5, 0}, 0, {1, 1}, &parent);
             child.AddComponent<BoxCollider2D>(Vec2{2, 2});
         },
         [](Physics2D& p) { return p.Raycast({0, 0}, {-1, 0}); }, "C", 4, {-4, 0}, {1, 0}},
        {"starting inside: distance 0 at the origin, normal against the ray",
         [](Scene& s) { s.Box("B", {10, 0}, {4, 4}); },
         [](Physics2D& p) { return p.Raycast({10.5f, 1}, {0, 1}); }, "B", 0, {10.5f, 1}, {0, -1}},
        {"pointing away misses", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}); },
         [](Physics2D& p) { return p.Raycast({0, 0}, {0, 1}); }, "", 0, {}, {}},
        {"too short misses", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}); },
         [=](Physics2D& p) { return p.Raycast({0, 0}, right, 8.9f); }, "", 0, {}, {}},
        {"just long enough hits", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}); },
         [=](Physics2D& p) { return p.Raycast({0, 0}, right, 9.0f); }, "B", 9, {9, 0}, {-1, 0}},
        {"mask without the collider's layer misses",
         [](Scene& s) { s.Box("B", {10, 0}, {2, 2}).gameObject().SetLayer(8); },
         [=](Physics2D& p) { return p.Raycast({0, 0}, right, Physics2D::kInfinity, LayerMask::Layer(9)); }, "",
         0, {}, {}},
        {"mask with the collider's layer hits; the nearer box on another layer is passed through",
         [](Scene& s) {
             // Without the mask this box would win at distance 4. The query must drop it before
             // choosing the closest, and not give up because the closest is masked out.
             s.Box("Near", {5, 0}, {2, 2}).gameObject().SetLayer(3);
             s.Box("Far", {10, 0}, {2, 2}).gameObject().SetLayer(8);
         },
         [=](Physics2D& p) {
             return p.Raycast({0, 0}, right, Physics2D::kInfinity, LayerMask::Layer(8) | LayerMask::Layer(9));
         },
         "Far", 9, {9, 0}, {-1, 0}},
        {"circle", [](Scene& s) { s.Circle("C", {10, 0}, 2); },
         [=](Physics2D& p) { return p.Raycast({0, 0}, right); }, "C", 8, {8, 0}, {-1, 0}},
        {"circle radius grows with the larger absolute scale",
         [](Scene& s) { s.Circle("C", {10, 0}, 1, {-1, 3}); },
         [=](Physics2D& p) { return p.Raycast({0, 0}, right); }, "C", 7, {7, 0}, {-1, 0}},
        {"circle hit off-centre has a slanted normal", [](Scene& s) { s.Circle("C", {10, 0}, 2); },
         [=](Physics2D& p) { return p.Raycast({0, 1}, right); }, "C", 10 - std::sqrt(3.0f),
         {10 - std::sqrt(3.0f), 1}, {-std::sqrt(3.0f) / 2, 0.5f}},
        {"closest of two", [](Scene& s) {
             // The farther box is made first, so a query that simply returned the first collider
             // created would fail here.
             s.Box("Far", {20, 0}, {2, 2});
             s.Box("Near", {10, 0}, {2, 2});
         },
         [=](Physics2D& p) { return p.Raycast({0, 0}, right); }, "Near", 9, {9, 0}, {-1, 0}},
        {"zero direction inside is a point test", [](Scene& s) { s.Box("B", {0, 0}, {2, 2}); },
         [](Physics2D& p) { return p.Raycast({0.5f, 0.5f}, {0, 0}); }, "B", 0, {0.5f, 0.5f}, {0, 0}},
        {"direction shorter than 1e-5 counts as none",
         [](Scene& s) { s.Box("B", {10, 0}, {2, 2}); },
         [](Physics2D& p) { return p.Raycast({0, 0}, {1e-6f, 0}); }, "", 0, {}, {}},
        {"negative distance is a point test at the origin", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}); },
         [=](Physics2D& p) { return p.Raycast({0, 0}, right, -5); }, "", 0, {}, {}},
        {"diagonal ray into a rotated box's corner region",
         [](Scene& s) { s.Box("B", {10, 10}, {2, 2}, 30); },
         [](Physics2D& p) { return p.Raycast({0, 0}, {1, 1}); }, "B",
         // The 30-degree box's face along -x' (normal (-cos30, -sin30)) at distance 1 from the centre.
         (std::sqrt(200.0f) * std::cos(15 * kDeg2Rad) - 1) / std::cos(15 * kDeg2Rad),
         Vec2{1, 1} / kRoot2 * ((std::sqrt(200.0f) * std::cos(15 * kDeg2Rad) - 1) / std::cos(15 * kDeg2Rad)),
         {-std::cos(30 * kDeg2Rad), -std::sin(30 * kDeg2Rad)}},
    };
    RunCases(cases);
}

// Both near boxes cover y = 0 and have their face at x = 9, so they tie at distance 9 and creation
// order decides. The box behind the origin must not appear.
TEST(Physics2DRaycast, AllIsSortedByDistanceThenCreationOrder) {
    Scene s;
    s.Box("Far", {20, 0}, {2, 2});
    s.Box("NearFirst", {10, 0}, {2, 2});
    s.Box("NearSecond", {10, 0.5f}, {2, 2});
    s.Box("Behind", {-10, 0}, {2, 2});
    const auto hits = s.physics.RaycastAll({0, 0}, {1, 0});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"NearFirst", "NearSecond", "Far"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_LT(hits[0].collider->colliderId(), hits[1].collider->colliderId());
    EXPECT_NEAR(hits[2].distance, 19, kTol);
    // The fraction is the distance over the ray's length: 19 / 38 = 0.5.
    EXPECT_NEAR(s.physics.RaycastAll({0, 0}, {1, 0}, 38)[2].fraction, 0.5f, kTol);
    EXPECT_EQ(hits[0].fraction, 0);  // unbounded ray
}

TEST(Physics2DRaycast, HitLeadsToItsOwnerAndItsComponents) {
    Scene s;
    BoxCollider2D& box = s.Box("Fighter", {10, 0}, {2, 2});
    const auto hit = s.physics.Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    // Addresses are compared, not names, so the hit must lead to the very object and components
    // that were built.
    EXPECT_EQ(hit->gameObject(), &box.gameObject());
    EXPECT_EQ(hit->transform(), &box.transform());
    EXPECT_EQ(hit->collider->GetComponent<BoxCollider2D>(), &box);
    // A ray has no width, so its centroid is the same as the hit point.
    ExpectNear(hit->centroid, {9, 0}, "centroid");
}

// Sizes are full widths, not half widths. In the first row the probe spans x from -2 to 2 and the
// box from 1 to 5, so they share 1 to 2 and the point is 1.5. Turned by 90 degrees, the 4x2 probe
// reaches y = 2 and shares 1.5 to 2 with the box above it, hence 1.75. An overlap with no
// direction has a zero normal; with a direction, the normal points against it.
TEST(Physics2DBoxCast, TableOfCases) {
    const Vec2 right{1, 0};
    // In the corner-into-circle row the probe's corner runs along y = 1, which is 0.5 below the
    // circle's centre. It touches sqrt(1 - 0.25) = 0.866 before x = 10, at 9.134, and since the
    // corner starts at x = 1 the distance is 8.134. In the row where only the bounds touch, the
    // diamond covers |x| + |y| up to 1.414, while the box's nearest corner (0.8, 0.8) sums to 1.6.
    std::vector<CastCase> cases = {
        {"overlap: point is the centre of the shared rectangle",
         [](Scene& s) { s.Box("B", {3, 0}, {4, 4}); },
         [](Physics2D& p) { return p.BoxCast({0, 0}, {4, 4}, 0, {0, 0}, 0); }, "B", 0, {1.5f, 0}, {0, 0}},
        {"overlap only once the probe is turned 90 degrees",
         [](Scene& s) { s.Box("B", {0, 2.5f}, {2, 2}); },
         [](Physics2D& p) { return p.BoxCast({0, 0}, {4, 2}, 90, {0, 0}, 0); }, "B", 0, {0, 1.75f}, {0, 0}},
        {"unturned, the same probe misses", [](Scene& s) { s.Box("B", {0, 2.5f}, {2, 2}); },
         [](Physics2D& p) { return p.BoxCast({0, 0}, {4, 2}, 0, {0, 0}, 0); }, "", 0, {}, {}},
        {"rotated probe whose bounds touch the box but whose shape does not",
         [](Scene& s) { s.Box("B", {1.3f, 1.3f}, {1, 1}); },
         [](Physics2D& p) { return p.BoxCast({0, 0}, {2, 2}, 45, {0, 0}, 0); }, "", 0, {}, {}},
        {"half of a diamond inside: the triangle's centroid",
         [](Scene& s) { s.Box("B", {5, 0}, {10, 10}); },
         [](Physics2D& p) { return p.BoxCast({0, 0}, {2, 2}, 45, {0, 0}, 0); }, "B", 0, {kRoot2 / 3, 0}, {0, 0}},
        {"overlap with a moving probe: normal against the direction",
         [](Scene& s) { s.Box("B", {0, 0}, {2, 2}); },
         [=](Physics2D& p) { return p.BoxCast({0.5f, 0}, {1, 1}, 0, right, 10); }, "B", 0, {0.5f, 0}, {-1, 0}},
        {"sweep into a face", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}); },
         [=](Physics2D& p) { return p.BoxCast({0, 0}, {2, 2}, 0, right, 20); }, "B", 8, {9, 0}, {-1, 0}},
        {"sweep into an offset face: middle of the touching part",
         [](Scene& s) { s.Box("B", {10, 1.5f}, {2, 2}); },
         [=](Physics2D& p) { return p.BoxCast({0, 0}, {2, 2}, 0, right, 20); }, "B", 8, {9, 0.75f}, {-1, 0}},
        {"sweep into a turned box's corner", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}, 45); },
         [=](Physics2D& p) { return p.BoxCast({0, 0}, {2, 2}, 0, right, 20); }, "B", 9 - kRoot2,
         {10 - kRoot2, 0}, {-1, 0}},
        {"sweep too short", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}); },
         [=](Physics2D& p) { return p.BoxCast({0, 0}, {2, 2}, 0, right, 7.5f); }, "", 0, {}, {}},
        {"sweep into a circle", [](Scene& s) { s.Circle("C", {10, 0}, 1); },
         [=](Physics2D& p) { return p.BoxCast({0, 0}, {2, 2}, 0, right, 20); }, "C", 8, {9, 0}, {-1, 0}},
        {"box corner into a circle", [](Scene& s) { s.Circle("C", {10, 1.5f}, 1); },
         [=](Physics2D& p) { return p.BoxCast({0, 0}, {2, 2}, 0, right, 20); }, "C",
         9 - std::sqrt(0.75f), {10 - std::sqrt(0.75f), 1}, {-std::sqrt(0.75f), -0.5f}},
        {"swept past a collider's layer", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}).gameObject().SetLayer(4); },
         [=](Physics2D& p) { return p.BoxCast({0, 0}, {2, 2}, 0, right, 20, ~LayerMask::Layer(4).value); }, "", 0,
         {}, {}},
        {"box collider under a negative scale, overlap test",
         [](Scene& s) { s.Box("B", {0, 0}, {2, 2}, 0, {-1, 1}, {3, 0}); },
         [](Physics2D& p) { return p.BoxCast({-3, 0}, {1, 1}, 0, {0, 0}, 0); }, "B", 0, {-3, 0}, {0, 0}},
    };
    RunCases(cases);
}

// The box at y = 3 spans 2 to 4, out of reach of the 2-high probe but within the 6-high one, which
// spans -3 to 3. It then ties with the other box at x = 10 and follows it by creation order.
TEST(Physics2DBoxCast, AllOrdersEqualDistancesByCreation) {
    Scene s;
    s.Box("Second", {10, 0}, {2, 2});  // made first, so lower id
    s.Box("Far", {20, 0}, {2, 2});
    s.Box("Third", {10, 3}, {2, 2});
    // Made last yet listed first, because its distance of 0 outranks creation order.
    s.Box("Overlapping", {0, 0}, {2, 2});
    const auto hits = s.physics.BoxCastAll({0, 0}, {2, 2}, 0, {1, 0}, 30);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Overlapping", "Second", "Far"}));
    const auto tall = s.physics.BoxCastAll({0, 0}, {2, 6}, 0, {1, 0}, 30);
    EXPECT_EQ(Names(tall), (std::vector<std::string>{"Overlapping", "Second", "Third", "Far"}));
}

// In the box corner row the corner (9, 0.8) lies 0.8 above the path of the circle's centre. With
// radius 1 they touch when the centre is sqrt(1 - 0.64) = 0.6 short of it, at x = 8.4, and the
// normal runs from the corner to the centre: (-0.6, -0.8). In the row past the corner the box
// starts at y = 1.1, beyond the radius, so it misses.
TEST(Physics2DCircleCast, TableOfCases) {
    const Vec2 right{1, 0};
    // For the overlapping circles the shared part of the centre line runs from x = 0 to 1, so the
    // point is 0.5. The last two rows check that an inactive object and a disabled collider are
    // each enough to hide a shape from queries.
    std::vector<CastCase> cases = {
        {"into a box face", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}); },
         [=](Physics2D& p) { return p.CircleCast({0, 0}, 1, right, 20); }, "B", 8, {9, 0}, {-1, 0}},
        {"into a box corner", [](Scene& s) { s.Box("B", {10, 1.8f}, {2, 2}); },
         [=](Physics2D& p) { return p.CircleCast({0, 0}, 1, right, 20); }, "B", 8.4f, {9, 0.8f}, {-0.6f, -0.8f}},
        {"past a box corner", [](Scene& s) { s.Box("B", {10, 2.1f}, {2, 2}); },
         [=](Physics2D& p) { return p.CircleCast({0, 0}, 1, right, 20); }, "", 0, {}, {}},
        {"into a turned box: its left corner meets the circle's front", [](Scene& s) { s.Box("B", {10, 0}, {2, 2}, 45); },
         [=](Physics2D& p) { return p.CircleCast({0, 0}, 1, right, 20); }, "B", 9 - kRoot2, {10 - kRoot2, 0},
         {-1, 0}},
        {"into a circle", [](Scene& s) { s.Circle("C", {10, 0}, 2); },
         [=](Physics2D& p) { return p.CircleCast({0, 0}, 1, right, 20); }, "C", 7, {8, 0}, {-1, 0}},
        {"overlapping circles: middle of the shared part along the centre line",
         [](Scene& s) { s.Circle("C", {1, 0}, 1); },
         [=](Physics2D& p) { return p.CircleCast({0, 0}, 1, right, 5); }, "C", 0, {0.5f, 0}, {-1, 0}},
        {"zero direction is an overlap test that misses", [](Scene& s) { s.Circle("C", {5, 0}, 1); },
         [](Physics2D& p) { return p.CircleCast({0, 0}, 1, {0, 0}, 20); }, "", 0, {}, {}},
        {"inactive object skipped",
         [](Scene& s) { s.Circle("C", {10, 0}, 2).gameObject().SetActive(false); },
         [=](Physics2D& p) { return p.CircleCast({0, 0}, 1, right, 20); }, "", 0, {}, {}},
        {"disabled collider skipped", [](Scene& s) { s.Circle("C", {10, 0}, 2).SetEnabled(false); },
         [=](Physics2D& p) { return p.CircleCast({0, 0}, 1, right, 20); }, "", 0, {}, {}},
    };
    RunCases(cases);
}

// The single-result queries return the earliest created match, and the list queries keep the same
// order whatever the distance.
TEST(Physics2DOverlap, CircleAndPointQueriesListByCreationOrder) {
    Scene s;
    s.Circle("C2", {1, 0}, 0.5f);
    s.Box("B1", {-1, 0}, {1, 1});
    s.Box("Away", {10, 0}, {1, 1});
    // Overlap queries report triggers like other colliders, so this one must appear in the lists
    // below.
    s.Box("Trigger", {0, 1}, {1, 1}).isTrigger = true;
    EXPECT_EQ(Names(s.physics.OverlapCircleAll({0, 0}, 1)), (std::vector<std::string>{"C2", "B1", "Trigger"}));
    EXPECT_EQ(NameOf(s.physics.OverlapCircle({0, 0}, 1)), "C2");
    EXPECT_EQ(NameOf(s.physics.OverlapPoint({-1.2f, 0.2f})), "B1");
    EXPECT_EQ(s.physics.OverlapPoint({5, 5}), nullptr);
    EXPECT_EQ(Names(s.physics.OverlapBoxAll({0, 0}, {4, 4}, 0)), (std::vector<std::string>{"C2", "B1", "Trigger"}));
    // The probe lies wholly inside the box without reaching its edges, and that still counts as an
    // overlap.
    EXPECT_EQ(NameOf(s.physics.OverlapBox({10, 0}, {0.1f, 0.1f}, 30)), "Away");
    // Touching edges count.
    EXPECT_EQ(NameOf(s.physics.OverlapBox({11, 0}, {1, 1}, 0)), "Away");
}

// A collider can be found only while it is enabled and its object and that object's parent are
// active. Each switch is turned off and checked by asking for a point that the shape covers.
TEST(Physics2DRegistry, FollowsEnableActivationAndDestruction) {
    Scene s;
    BoxCollider2D& box = s.Box("B", {0, 0}, {2, 2});
    GameObject& owner = box.gameObject();
    EXPECT_EQ(s.physics.ColliderCount(), 1u);
    owner.SetActive(false);
    EXPECT_EQ(s.physics.OverlapPoint({0, 0}), nullptr);
    owner.SetActive(true);
    // Turning the object on again must bring back the same collider, hence the comparison by
    // address.
    EXPECT_EQ(s.physics.OverlapPoint({0, 0}), &box);
    box.SetEnabled(false);
    EXPECT_EQ(s.physics.OverlapPoint({0, 0}), nullptr);
    box.SetEnabled(true);

    // An inactive parent hides its children's colliders.
    GameObject& parent = s.Object("P", {0, 0});
    GameObject& child = s.Object("C", {5, 0}, 0, {1, 1}, &parent);
    child.AddComponent<CircleCollider2D>(1.0f);
    EXPECT_EQ(NameOf(s.physics.OverlapPoint({5, 0})), "C");
    parent.SetActive(false);
    EXPECT_EQ(s.physics.OverlapPoint({5, 0}), nullptr);

    // The destruction is requested, a frame is run, and only then is the collider expected to be
    // gone.
    s.world.Destroy(owner);
    s.world.Step();
    EXPECT_EQ(s.physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(s.physics.ColliderCount(), 0u);  // the inactive child was unregistered too
}

// In the default mode, plain writes to the position, size or layer count from the next query on,
// with no call to announce them. In manual mode, queries answer from the shapes of the last sync.
TEST(Physics2DRegistry, ShapesAreReadLiveUnlessSyncIsManual) {
    Scene s;
    BoxCollider2D& box = s.Box("B", {0, 0}, {2, 2});
    box.transform().localPosition = {10, 0, 0};
    EXPECT_EQ(s.physics.OverlapPoint({10, 0}), &box);
    // At 6 wide the box spans x from 7 to 13 and covers 12.5. At its former width of 2 it ended at
    // 11, so a stale size would miss.
    box.size = {6, 2};
    EXPECT_EQ(s.physics.OverlapPoint({12.5f, 0}), &box);
    // The point is still inside the box, so only the new layer can make the masked query come back
    // empty.
    box.gameObject().SetLayer(5);
    EXPECT_EQ(s.physics.OverlapPoint({10, 0}, LayerMask::Layer(0)), nullptr);

    // Switching to manual leaves the latest shapes in place, which is why x = 10 still answers
    // after the move to 20.
    s.physics.SetAutoSyncTransforms(false);
    box.transform().localPosition = {20, 0, 0};
    EXPECT_EQ(s.physics.OverlapPoint({10, 0}), &box) << "still the synced shape";
    s.physics.SyncTransforms();
    EXPECT_EQ(s.physics.OverlapPoint({20, 0}), &box);
    box.transform().localPosition = {30, 0, 0};
    s.world.Step();  // every frame starts with a sync
    EXPECT_EQ(s.physics.OverlapPoint({30, 0}), &box);
}

// The turned 2x2 box reaches 1.414 each way, so xMin is 1 - 1.414 = -0.414 and yMax is 3.414.
// Mirroring it changes nothing, as the shape is symmetric.
TEST(Physics2DCollider, WorldBoundsOfTurnedAndScaledShapes) {
    Scene s;
    const Rect r = s.Box("B", {1, 2}, {2, 2}, 45, {-1, 1}).WorldBounds();
    EXPECT_NEAR(r.xMin(), 1 - kRoot2, kTol);
    EXPECT_NEAR(r.yMax(), 2 + kRoot2, kTol);
    // A circle takes the larger absolute scale, here 3, so radius 1 becomes 3 and both sides of
    // the bounds are 6. It never becomes an ellipse.
    const Rect c = s.Circle("C", {0, 0}, 1, {2, -3}).WorldBounds();
    EXPECT_NEAR(c.width, 6, kTol);
    EXPECT_NEAR(c.height, 6, kTol);
}

TEST(LayerMaskNames, TableIsPerWorldAndUnknownNamesAreLoggedOnce) {
    World world;
    LayerTable& layers = world.Service<LayerTable>();
    layers.SetLayerName(8, "Player");
    layers.SetLayerName(9, "AI");
    // These lookups name no world, yet they answer from the table filled just above. An unknown
    // name gives -1, which must not be used as a layer number.
    EXPECT_EQ(LayerMask::NameToLayer("AI"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nobody"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Player");
    // Each layer n adds bit 1 << n, so layers 8 and 9 give 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Player", "AI"}).value, (1u << 8) | (1u << 9));

    LogCapture log;
    // An unknown name adds no bit and does not spoil the known ones. With unknown names alone the
    // mask is 0, which matches no layer.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Ghost"}).value, 1u << 8);
    EXPECT_EQ(LayerMask::GetMask({"Ghost"}).value, 0u);
    // Two lookups asked for this name, but only the first may log it.
    EXPECT_EQ(log.Count("Ghost"), 1);
    layers.SetLayerName(40, "TooFar");
    EXPECT_TRUE(log.Contains("outside 0..31"));

    World other;  // a fresh World starts from the built-in names
    // Once the second World exists, the same lookup answers from its table, so names set in the
    // first are no longer found.
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
    // Layers run from 0 to 31, one per bit of the mask, so 32 must be turned down and not wrap
    // round to layer 0.
    EXPECT_FALSE(LayerMask::Layer(32).Contains(32));
}

// The sweep's first contact agrees with plain overlap tests just before and
// just after it, for many turned boxes and circles (fixed seed).
TEST(Physics2DGeometry, SweepContactAgreesWithOverlapTestsAroundIt) {
    Random rng(12345);
    // Mixes circles and boxes for both the moving and the target shape, so the sweep meets the
    // different pairings of the two kinds.
    auto shape = [&](Vec2 centre) {
        if (rng.Value() < 0.4f) return Shape2D::Circle(centre, rng.Range(0.2f, 2.0f));
        return Shape2D::Box(centre, {rng.Range(0.2f, 4.0f), rng.Range(0.2f, 4.0f)}, rng.Range(-180.0f, 180.0f));
    };
    int contacts = 0;
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        const Shape2D moving = shape({rng.Range(-10.0f, 10.0f), rng.Range(-10.0f, 10.0f)});
        const Shape2D target = shape({rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f)});
        // Aims at the target with up to 3 units of error on each axis, so the sample holds both
        // hits and misses. The direction has length 1, which makes the steps below and the hit
        // distance the same unit.
        const Vec2 dir = (target.centre - moving.centre + Vec2{rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f)})
                             .Normalized();
        const auto hit = geometry2d::Sweep(moving, dir, 40, target);
        const bool overlapAtStart = geometry2d::Overlaps(moving, target);
        // Shapes that already overlap have no first contact to search for. The sweep must report
        // distance 0 and a point inside at least one of them.
        if (overlapAtStart) {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->distance, 0);
            EXPECT_TRUE(target.Contains(hit->point) || moving.Contains(hit->point));
            continue;
        }
        // Brute force: step along the line and find the first overlap.
        float firstOverlap = -1;
        // Covers the same 40 units as the sweep, so both ways search the same stretch.
        for (float t = 0; t <= 40; t += 0.01f) {
            if (geometry2d::Overlaps(moving.Moved(dir * t), target)) {
                firstOverlap = t;
                break;
            }
        }
        if (!hit) {
            EXPECT_LT(firstOverlap, 0) << "missed a contact at " << firstOverlap;
            continue;
        }
        ++contacts;
        EXPECT_GE(firstOverlap, 0);
        // The stepped search finds the contact at most one step of 0.01 late. The remaining 0.001
        // allows for rounding.
        EXPECT_NEAR(hit->distance, firstOverlap, 0.011f);
        EXPECT_NEAR(hit->normal.Magnitude(), 1, 1e-3f);
        EXPECT_LE(Vector2::Dot(hit->normal, dir), 1e-4f) << "the normal faces the moving shape";
        // The contact point lies on both shapes' boundaries (within rounding).
        const Shape2D there = moving.Moved(dir * hit->distance);
        // Enlarges a copy by 0.001 on each side, because a point on the boundary can fall just
        // outside through rounding. Both half and radius grow, so one helper serves boxes and
        // circles.
        auto grown = [](Shape2D s) {
            s.half = s.half + Vec2{1e-3f, 1e-3f};
            s.radius += 1e-3f;
            return s;
        };
        EXPECT_TRUE(grown(there).Contains(hit->point));
        EXPECT_TRUE(grown(target).Contains(hit->point));
    }
    // Guards against a sample of nothing but misses and starting overlaps, which would pass
    // without testing a single contact.
    EXPECT_GT(contacts, 300);  // the sample really exercises touching contacts
}

// The attack box of a fighter facing left finds the opponent's body with a
// zero-distance box cast, and the blow lands inside both boxes.
TEST(Physics2DBoxCast, AttackBoxOfAFighterFacingLeftFindsTheBody) {
    Scene s;
    LayerTable& layers = s.world.Service<LayerTable>();
    layers.SetLayerName(9, "AI");
    GameObject& enemy = s.Object("NPC", {-30, 0});
    GameObject& body = s.Object("BODY", {0, 0}, 0, {-1, 1}, &enemy);
    body.SetLayer(9);
    // The local offset of 2 is mirrored by the body's x scale: -30 - 2 = -32. With a width of 20,
    // the box spans -42 to -22.
    body.AddComponent<BoxCollider2D>(Vec2{20, 40}, Vec2{2, 0});  // mirrored: centre x = -32
    GameObject& player = s.Object("Player", {-10, 0}, 0, {-1, 1});
    GameObject& atk = s.Object("ATK_COLLIDER", {12, 0}, 0, {1, 1}, &player);  // reaches left, to x = -22
    // The world position is needed here, as the cast knows nothing of parents: the local 12
    // becomes -10 - 12 = -22 under the mirrored player.
    const Vec2 atkPos = atk.transform().position();
    EXPECT_NEAR(atkPos.x, -22, kTol);
    // Zero direction and zero distance turn the cast into a plain overlap test at the attack box's
    // place.
    const auto hit = s.physics.BoxCast(atkPos, {10, 10}, atk.transform().rotationZ(), {0, 0}, 0,
                                       LayerMask::GetMask({"AI"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), &body);
    // Body x in [-42, -22], probe x in [-27, -17]: they share x in [-27, -22].
    ExpectNear(hit->point, {-24.5f, 0}, "contact");
    // The same probe with a mask for layer 0 must find nothing, which shows that the mask picked
    // the body and not just its position.
    EXPECT_FALSE(s.physics.BoxCast(atkPos, {10, 10}, 0, {0, 0}, 0, LayerMask::GetMask({"Default"})));
}

// With shapes synced once, every query answers as the live reading does
// (100 colliders: more than one block of the synced culling).
TEST(Physics2DRegistry, SyncedQueriesAnswerAsLiveOnes) {
    Scene s;
    Random rng(99);
    // One collider in three is a circle, the rest are turned boxes, and layers 0 to 3 are shared
    // out in turn so that a mask has something to leave out.
    for (int i = 0; i < 100; ++i) {
        const Vec2 at{rng.Range(0.0f, 50.0f), rng.Range(0.0f, 50.0f)};
        if (i % 3 == 0) {
            s.Circle("C" + std::to_string(i), at, rng.Range(0.5f, 3.0f)).gameObject().SetLayer(i % 4);
        } else {
            s.Box("B" + std::to_string(i), at, {rng.Range(0.5f, 5.0f), rng.Range(0.5f, 5.0f)},
                  rng.Range(0.0f, 90.0f))
                .gameObject()
                .SetLayer(i % 4);
        }
    }
    struct Answers {
        std::vector<std::string> overlaps, rays, boxes, circles;
    };
    // Asks all four list queries from one place. Names are compared in order, so a difference in
    // sorting fails as well as a missing collider.
    auto ask = [&](Physics2D& p, Vec2 at, LayerMask mask) {
        return Answers{Names(p.OverlapBoxAll(at, {6, 4}, 20, mask)), Names(p.RaycastAll(at, {1, 0.3f}, 30, mask)),
                       Names(p.BoxCastAll(at, {2, 2}, 10, {0, -1}, 20, mask)),
                       Names(p.CircleCastAll(at, 1.5f, {-1, 1}, 15, mask))};
    };
    std::vector<Vec2> points;
    for (int i = 0; i < 50; ++i) points.push_back({rng.Range(-5.0f, 55.0f), rng.Range(-5.0f, 55.0f)});
    // One mask lets everything through, while the other must filter out layers 0 and 3 inside the
    // culling.
    const LayerMask masks[] = {LayerMask::All(), LayerMask::Layer(1) | LayerMask::Layer(2)};
    // The live answers must be gathered before auto sync is turned off. They are stored by point
    // and then by mask, 50 * 2 = 100 entries, and the second pass walks the same order with k.
    std::vector<Answers> live;
    for (Vec2 p : points)
        for (LayerMask m : masks) live.push_back(ask(s.physics, p, m));
    // Nothing moves after this line, so any difference comes from the synced path and not from
    // stale shapes.
    s.physics.SetAutoSyncTransforms(false);
    std::size_t k = 0, nonEmpty = 0;
    for (Vec2 p : points) {
        for (LayerMask m : masks) {
            const Answers synced = ask(s.physics, p, m);
            EXPECT_EQ(synced.overlaps, live[k].overlaps);
            EXPECT_EQ(synced.rays, live[k].rays);
            EXPECT_EQ(synced.boxes, live[k].boxes);
            EXPECT_EQ(synced.circles, live[k].circles);
            nonEmpty += synced.overlaps.empty() ? 0 : 1;
            ++k;
        }
    }
    // Two empty lists are always equal, so enough of the 100 overlap queries must really find
    // something for the comparison to mean anything.
    EXPECT_GT(nonEmpty, 20u);
}
