/*
 * Steps a small simulated world and compares a fighter's position, speed and contact flags with
 * values worked out by hand. Most tests build a fresh MovementWorld, add an arena and, where
 * needed, a camera or an opponent's body, then create one fighter and run at least one frame.
 * Gravity tests let the world's steps move the fighter, while clamp and lunge tests switch gravity
 * off and call the controller's move methods directly. Positions are centres, so expected stops
 * are a bound plus or minus half a box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "tests/game/fighters/MovementFixture.h"

using namespace game;
using namespace movement_test;

namespace {

constexpr float kDt = engine::FrameClock::kFixedStep;
constexpr float kHalfHeight = 24;  // colliderSize {24, 48}

// Where the feet of a standing fighter put its centre.
float RestY(float ground) { return ground + kHalfHeight + 1.99f; }

// ---- jumping and landing ----

class JumpUnderGravity : public ::testing::TestWithParam<float> {};

// Runs once per gravity in the suite below and for two ground heights. The ground at -57.5 shows
// that landing is measured from the arena's ground line and not from zero.
TEST_P(JumpUnderGravity, RisesAt400FallsAndLandsOnceInTheGroundBand) {
    const float gravity = GetParam();
    for (const float ground : {0.0f, -57.5f}) {
        SCOPED_TRACE(ground);
        MovementWorld w;
        w.MakeArena({-300, 300, 2000, ground});
        auto& mover = w.MakeFighter("P1", {0, RestY(ground)}, gravity);
        int landings = 0;
        mover.becameGroundedAction = [&] { ++landings; };
        w.world.StepFrames(3);
        ASSERT_TRUE(mover.isGrounded());
        // Settling onto the ground at the start already counts as a landing. Without this reset
        // the count after the jump would be 2 instead of 1.
        landings = 0;

        mover.SetJump(true);
        EXPECT_EQ(mover.jumpForce(), 400);
        w.world.Step();
        // The first airborne frame moves by the full starting speed, then gravity bites.
        EXPECT_FLOAT_EQ(Pos(mover).y, RestY(ground) + kDt * 400);
        // Gravity takes its share off the speed once per frame, after the move. With gravity 1200
        // and a step of 1/60 s, 400 becomes 380.
        EXPECT_FLOAT_EQ(mover.jumpForce(), 400 - kDt * gravity);
        EXPECT_TRUE(mover.isJump());
        EXPECT_FALSE(mover.isGrounded());

        float apex = Pos(mover).y;
        int frames = 1;
        // The limit ends the loop for a fighter that never lands, and the assertion after it then
        // fails. The count starts at 1 because the take-off frame has already run.
        while (!mover.isGrounded() && frames < 2000) {
            EXPECT_EQ(landings, 0) << "landed while airborne, frame " << frames;
            w.world.Step();
            apex = std::max(apex, Pos(mover).y);
            ++frames;
        }
        ASSERT_TRUE(mover.isGrounded());
        // A ballistic arc, up to the error of one frame's step.
        const float peak = 400 * 400 / (2 * gravity);
        // The peak is v * v / (2g): at gravity 1200 it is 160000 / 2400, about 66.7 units above
        // the rest height. The tolerance is the distance covered in one frame at full starting
        // speed.
        EXPECT_NEAR(apex - RestY(ground), peak, 400 * kDt);
        // Going up and down takes 2v / g, so gravity 1200 gives 800 / 1200, about 0.67 s. Three
        // frames of slack cover the stepping and the landing band.
        EXPECT_NEAR(frames * kDt, 2 * 400 / gravity, 3 * kDt);

        // The comparison is exact because landing snaps the centre to the rest height. It does not
        // stay wherever the last falling step ended.
        EXPECT_EQ(Pos(mover).y, RestY(ground));
        EXPECT_EQ(mover.jumpForce(), 0);
        EXPECT_FALSE(mover.isJump());
        // The loop stopped on the landing frame itself, so the one-frame flags can still be read
        // here. Ten frames later they have swapped values.
        EXPECT_TRUE(mover.becameGroundedThisFrame());
        EXPECT_FALSE(mover.wasGroundedLastFrame());
        EXPECT_EQ(landings, 1);

        w.world.StepFrames(10);
        EXPECT_EQ(landings, 1);
        EXPECT_FALSE(mover.becameGroundedThisFrame());
        EXPECT_TRUE(mover.wasGroundedLastFrame());
        EXPECT_EQ(Pos(mover).y, RestY(ground));

        // A second jump is a second landing.
        mover.SetJump(true);
        // Two steps are forced first, because the grounded flag from standing may still be set
        // right after SetJump and would end the loop before take-off.
        for (int i = 0; i < 2000 && (i < 2 || !mover.isGrounded()); ++i) w.world.Step();
        EXPECT_EQ(landings, 2);
    }
}

// The range covers high and flat arcs: 600 peaks at about 133 units and 5000 at 16. Both stay far
// below the sky at 2000, so no ceiling cuts the arc.
INSTANTIATE_TEST_SUITE_P(Gravities, JumpUnderGravity, ::testing::Values(600.0f, 1200.0f, 2500.0f, 5000.0f));

// Cancelling clears the upward speed before any frame has used it, so the following steps leave
// the fighter at its rest height.
TEST(Jump, CancellingTheJumpGivesNoUpwardSpeed) {
    MovementWorld w;
    w.MakeArena();
    auto& mover = w.MakeFighter("P1", {0, RestY(0)}, 1200);
    mover.SetJump(true);
    mover.SetJump(false);
    EXPECT_EQ(mover.jumpForce(), 0);
    w.world.StepFrames(3);
    EXPECT_EQ(Pos(mover).y, RestY(0));
    EXPECT_FALSE(mover.isJump());
}

// ---- standing ----

struct StartHeight {
    float feet;  // feet above the ground line at creation
    bool snapped;
};

// The snap works in both directions. With the ground at 10, feet 10 units below it start the
// centre at 24, and it ends at 10 + 24 + 1.99 = 35.99. Feet at 2.5 are outside the band and must
// fall first.
TEST(Standing, FeetWithinTheBandAreSnappedAndGrounded) {
    const std::vector<StartHeight> cases = {
        {-10, true}, {0, true}, {1, true}, {1.99f, true}, {2.5f, false}, {40, false},
    };
    for (const StartHeight& c : cases) {
        SCOPED_TRACE(c.feet);
        MovementWorld w;
        w.MakeArena({-300, 300, 300, 10});
        const float startY = 10 + kHalfHeight + c.feet;
        auto& mover = w.MakeFighter("P1", {0, startY}, 1200);
        int landings = 0;
        mover.becameGroundedAction = [&] { ++landings; };
        // Two frames are enough to snap a fighter inside the band, but too few for the one
        // starting at 2.5 to fall into it.
        w.world.StepFrames(2);
        if (c.snapped) {
            EXPECT_EQ(Pos(mover).y, RestY(10));
            EXPECT_FALSE(mover.isJump());
            EXPECT_TRUE(mover.isGrounded());
            // Standing from the start is one landing, and only one.
            w.world.StepFrames(5);
            EXPECT_EQ(landings, 1);
        } else {
            EXPECT_LT(Pos(mover).y, startY);  // falling
            EXPECT_TRUE(mover.isJump());
            EXPECT_EQ(landings, 0);
        }
    }
}

// ---- contact with the arena's bounds ----

struct BoundsCase {
    engine::Vec2 pos;
    bool left, right, above, below;
};

// The distance is taken from the box's edge, not its centre. At x = -286.5 the left edge is at
// -298.5, 1.5 from the wall, so the flag is set; at -285 the edge is 3 away and it stays clear.
// The last case touches two bounds at once.
TEST(Bounds, FlagsAreSetWithinTwoUnitsOfEachBound) {
    // colliderSize {24, 48}: half extents 12 and 24. Gravity off so nothing moves.
    const std::vector<BoundsCase> cases = {
        {{0, 100}, false, false, false, false},
        {{-286.5f, 100}, true, false, false, false},
        {{-285, 100}, false, false, false, false},
        {{286.5f, 100}, false, true, false, false},
        {{285, 100}, false, false, false, false},
        {{0, 274.5f}, false, false, true, false},
        {{0, 273}, false, false, false, false},
        {{0, 24 + 1.99f}, false, false, false, true},
        {{0, 24 + 2.5f}, false, false, false, false},
        {{-290, 24 + 1.99f}, true, false, false, true},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pos.x << "," << c.pos.y);
        MovementWorld w;
        w.MakeArena();
        auto& mover = w.MakeFighter("P1", c.pos, 0);
        w.world.Step();
        EXPECT_EQ(mover.collisionState.left, c.left);
        EXPECT_EQ(mover.collisionState.right, c.right);
        EXPECT_EQ(mover.collisionState.above, c.above);
        EXPECT_EQ(mover.collisionState.below, c.below);
        // The queries are derived from the flags: hitWall joins both sides, hitSky mirrors above,
        // and hasCollision is true as soon as one of the four is set.
        EXPECT_EQ(mover.hitWall(), c.left || c.right);
        EXPECT_EQ(mover.hitSky(), c.above);
        EXPECT_EQ(mover.collisionState.hasCollision(), c.left || c.right || c.above || c.below);
    }
}

// All six fields start true, so a field that reset skips shows up. Last frame's contact must
// survive, or it could not be read once the current flags are cleared.
TEST(Bounds, ResetClearsAllButLastFrame) {
    CharacterCollisionState2D s{true, true, true, true, true, true};
    s.reset();
    EXPECT_FALSE(s.hasCollision());
    EXPECT_FALSE(s.becameGroundedThisFrame);
    EXPECT_TRUE(s.wasGroundedLastFrame);
}

// ---- clamping to the fight space ----

enum class Camera { None, FightSpace, Skipped };

struct ClampCase {
    Camera camera;
    engine::Vec2 start;
    engine::Vec2 delta;
    engine::Vec2 end;
};

// Limits are the bound moved inwards by half the body box. The camera's left gives -100 + 15 =
// -85, its top 150 - 30 = 120, the arena's left -300 + 15 = -285, its sky 300 - 30 = 270 and the
// ground 0 + 30 = 30. With no camera, or with its fight space skipped, the arena's sides and sky
// apply.
TEST(Clamp, MovesStayInTheFightSpaceOrTheArenaDuringAnUltimate) {
    // Arena -300..300, sky 300, ground 0. Camera fight space -100..100, top 150.
    // The live body box is 30 x 60 (half 15 x 30), not the 24 x 48 colliderSize.
    const std::vector<ClampCase> cases = {
        {Camera::FightSpace, {0, 100}, {-200, 0}, {-85, 100}},
        {Camera::Skipped, {0, 100}, {-200, 0}, {-200, 100}},
        {Camera::None, {0, 100}, {-400, 0}, {-285, 100}},
        {Camera::FightSpace, {0, 100}, {500, 0}, {85, 100}},
        {Camera::Skipped, {0, 100}, {500, 0}, {285, 100}},
        {Camera::FightSpace, {-60, 100}, {-5, 0}, {-65, 100}},  // well inside: untouched
        {Camera::FightSpace, {0, 100}, {0, 100}, {0, 120}},     // the camera's top
        {Camera::Skipped, {0, 100}, {0, 100}, {0, 200}},
        {Camera::Skipped, {0, 100}, {0, 400}, {0, 270}},        // the arena's sky
        {Camera::None, {0, 100}, {0, 400}, {0, 270}},
        {Camera::FightSpace, {0, 100}, {0, -200}, {0, 30}},     // the ground, camera or not
        {Camera::Skipped, {0, 100}, {0, -200}, {0, 30}},
        {Camera::FightSpace, {0, 100}, {-300, 300}, {-85, 120}},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.camera) << " from " << c.start.x << "," << c.start.y
                                          << " by " << c.delta.x << "," << c.delta.y);
        MovementWorld w;
        w.MakeArena();
        if (c.camera != Camera::None) w.MakeCamera(-100, 100, 150, -50).skipUseFightSpace = c.camera == Camera::Skipped;
        auto& mover = w.MakeFighter("P1", c.start, 0, {24, 48}, {30, 60});
        w.world.Step();
        mover.move(c.delta);
        EXPECT_FLOAT_EQ(Pos(mover).x, c.end.x);
        EXPECT_FLOAT_EQ(Pos(mover).y, c.end.y);
        // Velocity comes from the distance really covered, not from the one requested. A move of
        // -200 that is clamped at -85 reports -85 / kDt.
        const engine::Vec2 moved = c.end - c.start;
        EXPECT_NEAR(mover.velocity.x, moved.x / kDt, 1e-2f);
        EXPECT_NEAR(mover.velocity.y, moved.y / kDt, 1e-2f);
    }
}

// The box grows after the fighter has started, so the stop must use the new half width: -300 + 50
// = -250. A width remembered from creation would stop elsewhere.
TEST(Clamp, ResizedBodyBoxIsReadLive) {
    MovementWorld w;
    w.MakeArena();
    auto& mover = w.MakeFighter("P1", {0, 100}, 0);
    w.world.Step();
    mover.bodyBoxCollider->size = {100, 48};
    mover.move({-400, 0});
    EXPECT_FLOAT_EQ(Pos(mover).x, -250);
}

// A mirrored x scale must not make the half width negative. Otherwise the limit would be -300 - 15
// = -315, beyond the wall, instead of -285.
TEST(Clamp, FacingScaleDoesNotFlipTheBox) {
    MovementWorld w;
    w.MakeArena();
    auto& mover = w.MakeFighter("P1", {0, 100}, 0, {24, 48}, {30, 60});
    mover.bodyBoxCollider->transform().localScale = {-1, 1, 1};
    w.world.Step();
    mover.move({-400, 0});
    EXPECT_FLOAT_EQ(Pos(mover).x, -285);
}

// ---- attack moves ----

struct LungeCase {
    const char* name;
    float startX;
    float deltaX;
    bool opponent;
    int opponentLayer;
    float endX;
};

// The stop is where the two bodies touch: 85 - 15 = 70. A fighter already past that point, at 72,
// stays there and is not pushed back to 70. Moves away from the opponent keep their full length.
TEST(Lunge, StopsHalfABodyWidthBeforeTheOpponent) {
    // Both bodies 30 wide; the opponent's body spans 85..115.
    const std::vector<LungeCase> cases = {
        {"would pass", 0, 200, true, FighterLayers::kNpcBody, 70},
        {"falls short", 0, 50, true, FighterLayers::kNpcBody, 50},
        {"within half a width", 72, 10, true, FighterLayers::kNpcBody, 72},
        {"already touching", 70, 30, true, FighterLayers::kNpcBody, 70},
        {"moving away", 0, -50, true, FighterLayers::kNpcBody, -50},
        {"no opponent", 0, 200, false, FighterLayers::kNpcBody, 200},
        {"body off the mask", 0, 200, true, FighterLayers::kPlayerBody, 200},
    };
    for (const LungeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MovementWorld w;
        w.MakeArena();
        if (c.opponent) w.MakeOpponentBody({100, 100}, {30, 60}, c.opponentLayer);
        auto& mover = w.MakeFighter("P1", {c.startX, 100}, 0, {24, 48}, {30, 60});
        // The mask decides which bodies can stop a lunge. That is why the opponent on the player's
        // layer is passed through in the last case.
        mover.EnemyMask = FighterLayers::NpcBodyMask();
        w.world.Step();
        mover.moveATK({c.deltaX, 0});
        EXPECT_FLOAT_EQ(Pos(mover).x, c.endX);
        EXPECT_NEAR(mover.velocity.x, (c.endX - c.startX) / kDt, 1e-2f);
    }
}

TEST(Lunge, MoveEnemyShortensAlongTheDirection) {
    MovementWorld w;
    w.MakeArena();
    w.MakeOpponentBody({100, 100}, {30, 60});
    auto& mover = w.MakeFighter("P1", {0, 100}, 0, {24, 48}, {30, 60});
    mover.EnemyMask = FighterLayers::NpcBodyMask();
    w.world.Step();
    // The result is the allowed part of the requested move, not a position: from 0 the body can
    // travel 85 - 15 = 70 of the 140 units.
    const engine::Vec2 shortened = mover.moveEnemy({140, 0});
    EXPECT_FLOAT_EQ(shortened.x, 70);
    EXPECT_FLOAT_EQ(shortened.y, 0);
    EXPECT_EQ(Pos(mover).x, 0);  // a query: nothing moves
    // A plain move never stops at the opponent.
    mover.move({140, 0});
    EXPECT_FLOAT_EQ(Pos(mover).x, 140);
}

// The fight space cuts the move to -85. The opponent's near edge is at -185, so it lies beyond the
// shortened path and has no effect on the stop.
TEST(Lunge, ClampedToTheFightSpaceFirst) {
    MovementWorld w;
    w.MakeArena();
    w.MakeCamera(-100, 100, 150, -50);
    w.MakeOpponentBody({-200, 100}, {30, 60});  // outside the fight space
    auto& mover = w.MakeFighter("P1", {0, 100}, 0, {24, 48}, {30, 60});
    mover.EnemyMask = FighterLayers::NpcBodyMask();
    w.world.Step();
    mover.moveATK({-400, 0});
    EXPECT_FLOAT_EQ(Pos(mover).x, -85);
}

// ---- the teleport point ----

TEST(Dash, PointsLieTwentyUnitsFromTheTargetAndRepeatForASeed) {
    // Each run builds its own world from the seed, so no random state carries over from one run to
    // the next. The points need neither an arena nor another fighter.
    auto run = [](std::uint64_t seed) {
        engine::World::Config config;
        config.seed = seed;
        engine::World world(config);
        engine::World::Scope scope(world);
        auto& mover = world.CreateObject("P1").AddComponent<FighterMoveController2D>();
        std::vector<engine::Vec2> points;
        for (int i = 0; i < 40; ++i) points.push_back(mover.CalDashPosition({50, -20}));
        return points;
    };
    const auto first = run(7);
    const auto again = run(7);
    const auto other = run(8);
    ASSERT_EQ(first.size(), again.size());
    bool spread = false, differs = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const engine::Vec2 offset = first[i] - engine::Vec2{50, -20};
        EXPECT_NEAR(offset.Magnitude(), 20, 1e-3f);
        EXPECT_EQ(first[i], again[i]);
        // A constant point would pass the distance check, so at least one must lie more than a
        // unit from the first. Between seeds, one differing point is enough.
        spread = spread || (first[i] - first[0]).Magnitude() > 1;
        differs = differs || !(first[i] == other[i]);
    }
    EXPECT_TRUE(spread);
    EXPECT_TRUE(differs);
}

// ---- without an arena ----

TEST(NoArena, WarnsOnceStandsStillAndFindsALateArena) {
    // The capture starts before the world exists, so warnings from the fighter's creation would be
    // counted too.
    engine::LogCapture log;
    MovementWorld w;
    auto& mover = w.MakeFighter("Lonely", {0, 80}, 1200);
    w.world.StepFrames(5);
    EXPECT_EQ(log.Count("found no arena"), 1);
    // Gravity is on, yet the height is unchanged: without a ground line the fighter does not fall.
    EXPECT_EQ(Pos(mover).y, 80);
    mover.move({-1000, 0});  // nothing to clamp against: it moves
    EXPECT_FLOAT_EQ(Pos(mover).x, -1000);

    // The free move left the fighter at -1000, outside the arena about to be made, so it is put
    // back first.
    Place(mover, {0, 80});
    w.MakeArena();
    w.world.Step();
    EXPECT_TRUE(mover.mapInfo);
    EXPECT_TRUE(mover.isJump());  // now it falls
    // The drop from 80 to 25.99 takes about 0.3 s at gravity 1200, so 300 frames is a generous
    // limit.
    for (int i = 0; i < 300 && !mover.isGrounded(); ++i) w.world.Step();
    EXPECT_EQ(Pos(mover).y, RestY(0));
    EXPECT_EQ(log.Count("found no arena"), 1);
}

// Deactivating the object is enough to hide the map. Find then returns null, just as callers must
// expect when there is no arena.
TEST(NoArena, InactiveMapIsNotFound) {
    MovementWorld w;
    MapInfo& map = w.MakeArena();
    EXPECT_EQ(MapInfo::Find(), &map);
    map.gameObject().SetActive(false);
    EXPECT_EQ(MapInfo::Find(), nullptr);
}

}  // namespace
