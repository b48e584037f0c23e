// The battle camera: zoom, framing, clamps, focus, snapping, shakes, and the
// background layers that move with it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/CameraShake.h"
#include "game/battle/FollowCamera.h"
#include "game/battle/InGameManager.h"
#include "game/battle/Parallax.h"
#include "game/battle/Rotate.h"
#include "game/battle/ScrollTexture.h"
#include "game/battle/TutorialScene.h"
#include "game/fighters/MapInfo.h"

using game::CameraFxHandle;

namespace {

// Each test gets a 16:9 screen, an arena from -400 to 400, two bare objects as fighters and a
// camera rig following them. Most tests place the fighters, run frames until the camera comes to
// rest, and read its position and size. Others call TargetSize or TargetPosition directly, which
// gives the camera's goal without the movement towards it.
class Camera : public ::testing::Test {
protected:
    engine::World world;
    game::MapInfo* map = nullptr;
    engine::GameObject* p1 = nullptr;
    engine::GameObject* p2 = nullptr;
    CameraFxHandle* cam = nullptr;

    void SetUp() override {
        // The aspect enters the expected numbers below: size is half the view's height, so size 90
        // shows 90 * 1600 / 900 = 160 units to each side.
        world.Service<engine::RenderSystem>().SetScreenSize(1600, 900);  // 16:9
        engine::GameObject& arena = world.CreateObject("Arena");
        arena.SetTag(game::MapInfo::kTag);
        map = &arena.AddComponent<game::MapInfo>();
        map->left = -400;
        map->right = 400;
        map->ground = 0;
        map->sky = 300;
        p1 = &world.CreateObject("P1");
        p2 = &world.CreateObject("P2");
        Place(-30, 30);
        cam = &CameraFxHandle::BuildRig(world, {0, 70, -30});
        // 70 is the size before a fight. During one, 90 serves close fighters and 125 those far
        // apart.
        cam->orthographicSizeStart = 70;
        cam->orthographicSizeMin = 90;
        cam->orthographicSizeMax = 125;
        cam->SetP(*p1, *p2);
        // Both flags live in a shared manager, so they are set anew for each test. Without the
        // first the size would settle at 70, and without the second the camera would not move at
        // all.
        game::InGameManager::I().isFighting = true;
        game::InGameManager::I().hideLoading = true;
    }
    // Both fighters stand at height 26 unless a test says otherwise, so by default only their
    // horizontal distance counts.
    void Place(float x1, float x2, float y1 = 26, float y2 = 26) {
        p1->transform().localPosition = {x1, y1, 0};
        p2->transform().localPosition = {x2, y2, 0};
    }
    [[nodiscard]] engine::Vec3 At() const { return cam->trans->position(); }
    [[nodiscard]] float Size() const { return cam->CurrentSize(); }
    // 240 frames are four seconds. The camera approaches its goal gradually, hence the tolerances
    // of 0.05 in the checks that follow a Settle.
    void Settle(int frames = 240) { world.StepFrames(frames); }
};

}  // namespace

TEST_F(Camera, FarApartFightersUseTheLargestSizeAndCloseOnesTheSmallest) {
    // The width limit of 180 scaled to the screen's shape gives 101.25, the limit for vertical
    // distance. 200 and 150 lie on either side of the first limit, 102 and 100 on either side of
    // the second.
    EXPECT_FLOAT_EQ(cam->minCamHeight, 180.0f * 900 / 1600);
    Place(-100, 100);  // 200 apart
    EXPECT_FLOAT_EQ(cam->TargetSize({-100, 26}, {100, 26}), 125);
    Settle();
    EXPECT_NEAR(Size(), 125, 0.05f);
    Place(-75, 75);  // 150 apart
    Settle();
    EXPECT_NEAR(Size(), 90, 0.05f);
    // Far apart vertically counts too.
    EXPECT_FLOAT_EQ(cam->TargetSize({0, 26}, {0, 26 + 102}), 125);
    EXPECT_FLOAT_EQ(cam->TargetSize({0, 26}, {0, 26 + 100}), 90);
    // Before the fight the close size is the zoom size.
    game::InGameManager::I().isFighting = false;
    // The fighters are still 150 apart, so the change from 90 to 70 comes from the flag alone.
    Settle();
    EXPECT_NEAR(Size(), 70, 0.05f);
}

TEST_F(Camera, ItCentresOnTheFightersAndPublishesWhatItSees) {
    // The fighters are 100 apart across and 34 apart in height, both under the limits, so the size
    // is 90. A centre at y 43 would put the bottom edge at -47, and the clamp lifts it to -20.
    Place(-40, 60, 26, 60);
    Settle();
    const engine::Vec3 at = At();
    EXPECT_NEAR(at.x, 10, 0.05f);
    // y: the midpoint 43 would show below the ground; held 20 below it.
    EXPECT_NEAR(at.y, -20 + 90, 0.05f);
    // Following moves the camera in x and y only; the depth given to BuildRig stays.
    EXPECT_FLOAT_EQ(at.z, -30);
    const float w = Size() * 1600 / 900;
    EXPECT_NEAR(cam->left, at.x - w, 1e-3f);
    EXPECT_NEAR(cam->right, at.x + w, 1e-3f);
    EXPECT_NEAR(cam->top, at.y + Size(), 1e-3f);
    EXPECT_NEAR(cam->bottom, at.y - Size(), 1e-3f);
}

TEST_F(Camera, TheViewStopsTwentyUnitsBeyondTheArenasEnds) {
    // The midpoint is -387.5 and the half-width 160, so an unclamped left edge would lie at
    // -547.5. It stops at -420, which leaves the camera at x = -260.
    Place(-395, -380);
    Settle();
    const float w = Size() * 1600 / 900;
    EXPECT_NEAR(At().x - w, map->left - 20, 0.05f);
    EXPECT_NEAR(cam->left, map->left - 20, 0.05f);
    Place(380, 399);
    Settle();
    EXPECT_NEAR(At().x + w, map->right + 20, 0.05f);
    // Up high: the top edge stops 20 above the sky.
    Place(0, 10, 290, 295);
    // The midpoint 292.5 would put the top edge at 382.5; it is held at 320, so the centre comes
    // to rest at 230.
    Settle();
    EXPECT_NEAR(At().y + Size(), map->sky + 20, 0.05f);
}

// Fighters on the ground: the view's bottom edge rests the ground margin
// below the ground (the battle scene widens it for its controls).
TEST_F(Camera, OnTheGroundTheViewShowsTheGroundMarginBelowIt) {
    for (const float margin : {20.0f, 56.0f}) {
        // With the fighters at height 26 and size 90, the unclamped bottom edge would be -64. That
        // is below both -20 and -56, so the clamp acts for either margin; a margin above 64 would
        // not be reached here.
        cam->groundMargin = margin;
        Place(-30, 30);
        Settle();
        EXPECT_NEAR(At().y - Size(), map->ground - margin, 0.05f) << "margin " << margin;
        EXPECT_NEAR(cam->bottom, map->ground - margin, 0.05f) << "margin " << margin;
    }
}

TEST_F(Camera, AFighterOutOfViewKeepsTheOtherJustInsideTheEdge) {
    // Seen from x = 0 with half-width w, B beyond w: A is kept 5 inside the edge away from B.
    const float s = 90;
    const float w = s * 1600 / 900;
    // With w = 160 the result is -50 + 160 - 5 = 105. The left edge is then at -55, five units
    // beyond the fighter at -50. The next call mirrors this to -105.
    const engine::Vec3 t = cam->TargetPosition({-50, 26}, {w + 10, 26}, {0, 70}, s);
    EXPECT_NEAR(t.x, -50 + w - 5, 1e-3f);
    const engine::Vec3 u = cam->TargetPosition({50, 26}, {-w - 10, 26}, {0, 70}, s);
    EXPECT_NEAR(u.x, 50 - w + 5, 1e-3f);
    // Vertically: B above the view keeps A 20 inside the bottom.
    const engine::Vec3 v = cam->TargetPosition({0, 100}, {0, 100 + 200}, {0, 100}, s);
    // 100 + 90 - 20 = 170 puts the bottom edge at 80, twenty units below the fighter at 100.
    EXPECT_NEAR(v.y, 100 + s - 20, 1e-3f);
}

TEST_F(Camera, FocusOnThePlayerUsesTheZoomSizeAndOnTheOpponentTheMinimum) {
    Place(-60, 60);
    cam->ShowP1(60, true);
    EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
    // Time runs at half speed during this focus, so the test allows 600 frames instead of the
    // usual 240.
    Settle(600);
    EXPECT_NEAR(At().x, -60, 0.05f);
    EXPECT_NEAR(Size(), 60, 0.05f);
    cam->ShowP2(50, false);
    // The second focus replaces the first, with no reset needed in between.
    EXPECT_FALSE(cam->showOnlyP1);
    Settle(600);
    EXPECT_NEAR(At().x, 60, 0.05f);
    EXPECT_NEAR(Size(), 90, 0.05f);  // during the fight the opponent's focus keeps the close size
    EXPECT_FLOAT_EQ(cam->zoomSize, 50);
    // The reset undoes three things: the slowed time, the zoom size of 50, which returns to the
    // starting 70, and the focus, so the camera goes back to the midpoint at 0.
    cam->ResetShow();
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    EXPECT_FLOAT_EQ(cam->zoomSize, 70);
    Settle();
    EXPECT_NEAR(At().x, 0, 0.05f);
}

TEST_F(Camera, AFlashJumpsAtOnceWithoutChangingSize) {
    Settle();
    const float size = Size();
    Place(100, 160);
    // No frame is stepped between the call and the checks, so the camera must already stand at the
    // midpoint of 100 and 160.
    cam->Flash();
    EXPECT_NEAR(At().x, 130, 1e-3f);
    EXPECT_FLOAT_EQ(Size(), size);
}

TEST_F(Camera, TheTutorialWidensTheMinimumFromTheNextReset) {
    world.Service<engine::RenderSystem>();
    // SetP has to run again after this, because the run in SetUp saw the flag off. The new call
    // raises the configured minimum to 108 but leaves the working one at 90 until ResetShow.
    game::TutorialScene::SetTutorial(true);
    cam->SetP(*p1, *p2);
    EXPECT_FLOAT_EQ(cam->orthographicSizeMin, 90 * 1.2f);
    EXPECT_FLOAT_EQ(cam->workingMin(), 90);
    cam->ResetShow();
    EXPECT_FLOAT_EQ(cam->workingMin(), 90 * 1.2f);
    // The flag is static and would carry over into later tests. The checks above are EXPECTs, so
    // this line is reached even when one of them fails.
    game::TutorialScene::SetTutorial(false);
}

TEST_F(Camera, AShortShakeStartsAtHalfStrengthAndDecays) {
    game::CameraShake* shake = cam->shake.get();
    ASSERT_NE(shake, nullptr);
    // A short shake has half the length and half the strength of the normal one further down: 0.15
    // s and 0.35 against 0.3 s and 0.7.
    cam->ShakeShort();
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.15f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.35f);
    EXPECT_EQ(cam->shortShakes, 1);
    const engine::Transform& lens = shake->transform();
    bool moved = false;
    for (int frame = 1; frame <= 9; ++frame) {
        world.Step();
        // Movement is collected over the nine frames, so no single frame has to show an offset.
        moved = moved || lens.localPosition.Magnitude() > 0;
        EXPECT_LE(lens.localPosition.Magnitude(), 0.35f + 1e-4f);
        // Strength falls by 2 per second, so after nine frames 0.35 - 0.3 = 0.05 is left.
        EXPECT_NEAR(shake->shakeAmount, 0.35f - 2.0f * frame / 60.0f, 1e-4f);
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(shake->shakeDuration, 0, 1e-6f);  // 0.15 s: nine frames, give or take rounding
    // Two more frames use up whatever rounding left of the duration. After that the lens must be
    // exactly at rest, or the view would stay shifted after a shake.
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(lens.localPosition, engine::Vec3{});
    EXPECT_FLOAT_EQ(lens.localRotationZ, 0);

    cam->ShakeNormal();
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.3f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.7f);
    // Stopped time stops the shake.
    world.SetTimeScale(0);
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.3f);
}

TEST_F(Camera, BackgroundLayersDriftScrollAndTurn) {
    engine::GameObject& far = world.CreateObject("Far");
    far.transform().localPosition = {0, 80, 5};
    far.AddComponent<engine::SpriteRenderer>("white", engine::Vec2{800, 200});
    far.AddComponent<game::FollowCamera>(0.75f);
    engine::GameObject& sky = world.CreateObject("Sky");
    sky.AddComponent<engine::SpriteRenderer>("white", engine::Vec2{800, 300});
    sky.AddComponent<game::Parallax>(0.1f).offset = {0, 0.25f};
    engine::GameObject& water = world.CreateObject("Water");
    water.AddComponent<engine::SpriteRenderer>("white", engine::Vec2{800, 20});
    water.AddComponent<game::ScrollTexture>(-0.2f);
    engine::GameObject& sign = world.CreateObject("Sign");
    sign.transform().localScale = {2, 1, 1};
    auto& turn = sign.AddComponent<game::Rotate>();

    // The midpoint is 200, and at size 90 the right edge of 360 stays inside the limit of 420, so
    // the clamp does not hold the camera back.
    Place(160, 240);
    world.StepFrames(120);
    // The layer is compared with where the camera is now, not with its goal, so the camera need
    // not have arrived.
    EXPECT_NEAR(far.transform().position().x, At().x * 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(far.transform().position().y, 80);
    const float t = world.clock().Time();
    // Texture offsets follow the world clock at each layer's own speed: after two seconds about
    // 0.2 for the sky and -0.4 for the water.
    EXPECT_NEAR(sky.GetComponent<engine::SpriteRenderer>()->textureOffset.x, t * 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(sky.GetComponent<engine::SpriteRenderer>()->textureOffset.y, 0.25f);
    EXPECT_NEAR(water.GetComponent<engine::SpriteRenderer>()->textureOffset.x, -0.2f * t, 1e-3f);
    EXPECT_NEAR(turn.angle.y, std::fmod(100.0f * 120 / 60, 360.0f), 0.01f);
    // A turn about the vertical axis is drawn by squeezing the width. 120 frames at 100 degrees a
    // second make 200 degrees, so the scale is 2 * cos(200°), about -1.88; the negative sign
    // mirrors the sign board. The starting width of 2 must be kept as a factor.
    EXPECT_NEAR(sign.transform().localScale.x, 2 * std::cos(turn.angle.y * engine::kDeg2Rad), 1e-4f);
}

TEST_F(Camera, ItStaysPutUntilTheLoadingCurtainHides) {
    game::InGameManager::I().hideLoading = false;
    const engine::Vec3 at = At();
    Place(200, 260);
    Settle(60);
    // Exact equality is meant: even a small drift behind the curtain would fail.
    EXPECT_EQ(At(), at);
    game::InGameManager::I().hideLoading = true;
    Settle(60);
    // Sixty frames may be too few to reach the midpoint at 230, so the test asks only for clear
    // movement towards it.
    EXPECT_GT(At().x, at.x + 50);
}
