/*
 * Moves fighters through a small arena and checks falling, jumping, landing, bounds, lunges and
 * teleport points. Stepping the world applies gravity, snaps a fighter to the floor and sets the
 * bound flags, while move and moveATK change the position at once. Tests that loop over several
 * fighters switch each one off when its case is done, and the landings counter is shared by the
 * fighters of a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/MapInfo.h"
#include "game/fighters/FighterLayers.h"
#include "game/fighters/FighterMoveController2D.h"

using namespace game;

namespace {

// An arena with its floor at 0 and a body of 24 x 48, so a standing fighter's
// centre rests at 24 + 1.99.
class Motion : public ::testing::Test {
protected:
    static constexpr float kRest = 24 + 1.99f;
    engine::World world;
    MapInfo* map = nullptr;
    int landings = 0;

    void SetUp() override {
        engine::GameObject& arena = world.CreateObject("Arena");
        arena.SetTag(MapInfo::kTag);
        map = &arena.AddComponent<MapInfo>();
        map->left = -300;
        map->right = 300;
        map->ground = 0;
        map->sky = 300;
    }

    FighterMoveController2D& Fighter(engine::Vec2 at, int bodyLayer = FighterLayers::kPlayerBody) {
        engine::GameObject& root = world.CreateObject("fighter");
        root.transform().localPosition = {at.x, at.y, 0};
        engine::GameObject& body = world.CreateObject("BODY", &root);
        body.SetLayer(bodyLayer);
        body.AddComponent<engine::BoxCollider2D>(engine::Vec2{24, 48});
        auto& motion = root.AddComponent<FighterMoveController2D>();
        motion.colliderSize = {24, 48};
        motion.gravity = 1200;
        // Only bodies on the opponent's layer are in this mask, so a lunge is stopped by a fighter
        // made with kNpcBody and not by the lunger's own body, which is on the player layer by
        // default.
        motion.EnemyMask = FighterLayers::NpcBodyMask();
        motion.Init();
        motion.becameGroundedAction = [this] { ++landings; };
        return motion;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    static float Y(const FighterMoveController2D& m) { return m.transform().position().y; }
    static float X(const FighterMoveController2D& m) { return m.transform().position().x; }
};

}  // namespace

TEST_F(Motion, AFighterMadeInTheAirFallsAndLandsOnceInTheGroundBand) {
    FighterMoveController2D& m = Fighter({0, 120});
    Steps(1);
    EXPECT_TRUE(m.isJump());
    EXPECT_LT(m.jumpForce(), 0);  // the first frame only gathers downward speed
    Steps(1);
    EXPECT_LT(Y(m), 120);
    int frames = 0;
    // The limit ends the loop if the fighter never lands; a fall of about 94 units at 1200 takes
    // roughly 0.4 s, or 24 frames.
    while (!m.isGrounded() && frames < 300) {
        world.Step();
        ++frames;
    }
    ASSERT_LT(frames, 300);
    EXPECT_FLOAT_EQ(Y(m), kRest);
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(m.becameGroundedThisFrame());
    Steps(30);
    EXPECT_EQ(landings, 1);  // standing still is not landing again
    EXPECT_FALSE(m.becameGroundedThisFrame());
    EXPECT_FALSE(m.isJump());
}

TEST_F(Motion, AJumpRisesAt400AndComesBackUnderGravity) {
    struct Case {
        float gravity;
        float apex;  // v^2 / 2g
    };
    for (const Case c : {Case{1200, 400.0f * 400 / 2400}, Case{2000, 400.0f * 400 / 4000}}) {
        landings = 0;
        FighterMoveController2D& m = Fighter({0, kRest});
        m.gravity = c.gravity;
        Steps(2);
        ASSERT_TRUE(m.isGrounded());
        landings = 0;  // being put down on the floor counted as a landing
        m.SetJump(true);
        EXPECT_FLOAT_EQ(m.jumpForce(), 400);
        float highest = 0;
        int frames = 0;
        // The fighter was on the floor just before the jump, so a loop that tested first could
        // stop before it began.
        do {
            world.Step();
            highest = std::max(highest, Y(m) - kRest);
            ++frames;
        } while (!m.isGrounded() && frames < 300);
        EXPECT_NEAR(highest, c.apex, 400.0f / 60) << c.gravity;  // within one frame of rise
        EXPECT_FLOAT_EQ(Y(m), kRest);
        EXPECT_EQ(m.jumpForce(), 0);
        EXPECT_EQ(landings, 1) << c.gravity;
        // Left active, this fighter would go on being stepped beside the next one and could add to
        // the shared landings count.
        m.gameObject().SetActive(false);
    }
}

TEST_F(Motion, FeetWithinTheBandAreStandingAndSnapped) {
    struct Case {
        float feet;  // height of the feet above the ground line
        bool snapped;
    };
    // Feet from 0.5 to 1.99 above the line are brought to 1.99, so a low fighter is lifted; at 2.5
    // the fighter counts as in the air.
    for (const Case c : {Case{0.5f, true}, Case{1.99f, true}, Case{1.0f, true}, Case{2.5f, false}}) {
        FighterMoveController2D& m = Fighter({0, 24 + c.feet});
        world.Step();
        if (c.snapped) {
            EXPECT_FLOAT_EQ(Y(m), kRest) << c.feet;
            EXPECT_FALSE(m.isJump()) << c.feet;
            EXPECT_TRUE(m.isGrounded()) << c.feet;
        } else {
            EXPECT_TRUE(m.isJump()) << c.feet;
        }
        m.gameObject().SetActive(false);
    }
}

TEST_F(Motion, TheBoundFlagsAreSetWithinTwoUnits) {
    struct Case {
        engine::Vec2 at;
        bool left, right, above;
    };
    // With half a width of 12, a centre at -287 puts the edge at -299, 1 from the wall, and sets
    // the flag; at -286 the gap is exactly 2 and it stays clear. At height 275 the head is at 299,
    // 1 below the sky.
    for (const Case c : {Case{{-287, kRest}, true, false, false}, Case{{-286, kRest}, false, false, false},
                         Case{{287.5f, kRest}, false, true, false}, Case{{0, 275}, false, false, true}}) {
        FighterMoveController2D& m = Fighter(c.at);
        world.Step();
        EXPECT_EQ(m.collisionState.left, c.left) << c.at.x;
        EXPECT_EQ(m.collisionState.right, c.right) << c.at.x;
        EXPECT_EQ(m.hitWall(), c.left || c.right);
        EXPECT_EQ(m.hitSky(), c.above) << c.at.y;
        m.gameObject().SetActive(false);
    }
}

TEST_F(Motion, MovementStaysInTheFightSpaceUnlessAnUltimateLiftsIt) {
    auto& camera = world.CreateObject("camera").AddComponent<CameraFxHandle>();
    // The half height is 100 and the half width 100 * 1.5 = 150. The centre has to stay half a
    // body inside an edge, so x stops at -138 or 138.
    camera.SetFightSpace({0, 100}, 100, 1.5f);  // x from -150 to 150, top 200
    struct Case {
        bool skip;
        engine::Vec2 delta;
        float expectedX;
    };
    const std::vector<Case> cases = {
        {false, {-500, 0}, -150 + 12}, {false, {500, 0}, 150 - 12}, {false, {30, 0}, 30},
        {true, {-500, 0}, -300 + 12},  {true, {500, 0}, 300 - 12},
    };
    for (const Case& c : cases) {
        FighterMoveController2D& m = Fighter({0, kRest});
        world.Step();
        // Lifting the fight space leaves the arena walls in force, which gives -288 and 288.
        camera.skipUseFightSpace = c.skip;
        m.move(c.delta);
        EXPECT_FLOAT_EQ(X(m), c.expectedX) << c.delta.x << (c.skip ? " skip" : "");
        m.gameObject().SetActive(false);
    }
    camera.skipUseFightSpace = false;
    FighterMoveController2D& m = Fighter({0, kRest});
    m.move({0, 1000});
    EXPECT_FLOAT_EQ(Y(m), 200 - 24);  // the top of the fight space
    m.move({0, -1000});
    // Here the feet stop on the ground line itself, at 24; the extra 1.99 comes from a world step,
    // and none runs in between.
    EXPECT_FLOAT_EQ(Y(m), 24);  // never through the floor
}

TEST_F(Motion, ALungeStopsHalfABodyWidthBeforeTheOpponent) {
    FighterMoveController2D& opponent = Fighter({100, kRest}, FighterLayers::kNpcBody);
    (void)opponent;
    // The opponent's body starts at 88; the lunger stops with its centre 12 before it.
    FighterMoveController2D& m = Fighter({0, kRest});
    world.Step();
    m.moveATK({200, 0});
    EXPECT_NEAR(X(m), 76, 1e-3);
    const float before = X(m);
    m.moveATK({5, 0});  // already within half a width: no move
    EXPECT_NEAR(X(m), before, 1e-3);
    m.moveATK({-40, 0});  // away from it: free
    EXPECT_NEAR(X(m), before - 40, 1e-3);
    // Unlike moveATK, move ignores the opponent's body: from 36 this goes to 136, straight past
    // the opponent at 100.
    m.move({100, 0});  // ordinary movement is not stopped by the body
    EXPECT_NEAR(X(m), before + 60, 1e-3);
}

TEST_F(Motion, ALungeWithNobodyInTheWayMovesInFull) {
    FighterMoveController2D& m = Fighter({0, kRest});
    world.Step();
    m.moveATK({50, 0});
    EXPECT_FLOAT_EQ(X(m), 50);
    // The velocity is the distance divided by the frame time of 1/60 s, so 50 units give 3000.
    EXPECT_NEAR(m.velocity.x, 50 * 60, 1);
}

TEST_F(Motion, TheTeleportPointIsTwentyUnitsFromTheTargetAndSeeded) {
    FighterMoveController2D& m = Fighter({0, kRest});
    std::vector<engine::Vec2> first;
    for (int i = 0; i < 10; ++i) {
        const engine::Vec2 p = m.CalDashPosition({40, 60});
        EXPECT_NEAR((p - engine::Vec2{40, 60}).Magnitude(), 20, 1e-3);
        first.push_back(p);
    }
    // A fresh controller in a new world must repeat the same ten points, so its sequence starts
    // over and does not carry on from the draws already made above.
    engine::World other;
    engine::GameObject& root = other.CreateObject("f");
    auto& again = root.AddComponent<FighterMoveController2D>();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(again.CalDashPosition({40, 60}), first[static_cast<std::size_t>(i)]);
}
