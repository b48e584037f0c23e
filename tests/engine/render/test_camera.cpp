/*
 * Checks how cameras map world points to screen pixels and back, which camera counts as the main
 * one, and where a camera takes its pixel size from. The fixture holds one world per test, and its
 * helper builds an object with a camera in it. The screen size is set on that world's
 * RenderSystem, and the cameras' results follow from it together with their own viewport or
 * target.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    World world;
    Camera& Make(const char* name, Vec3 at, float size, Rect viewport, float depth = 0) {
        GameObject& o = world.CreateObject(name);
        o.transform().localPosition = at;
        Camera& c = o.AddComponent<Camera>();
        c.orthographicSize = size;
        c.viewport = viewport;
        c.depth = depth;
        return c;
    }
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, WorldAndScreenPointsWithTwoViewports) {
    world.Service<RenderSystem>().SetScreenSize(1280, 720);
    Camera& full = Make("Main", {10, 20, -10}, 5, {0, 0, 1, 1});
    // A picture-in-picture camera in the upper right quarter.
    Camera& corner = Make("Corner", {0, 0, -10}, 2, {0.5f, 0.5f, 0.5f, 0.5f}, 1);

    // Size is half the visible height in world units. The full camera shows 10 units on 720
    // pixels, so 72 pixels per unit, and 5 units up from its centre lands on y 0. The corner
    // camera shows 4 units on 360 pixels, so 90 per unit. Screen z is the distance from the
    // camera, here 0 - (-10) = 10.
    struct Case {
        Camera* cam;
        Vec3 world;
        Vec3 screen;
    };
    const Case cases[] = {
        {&full, {10, 20, 0}, {640, 360, 10}},        // centre of the screen
        {&full, {10, 25, 0}, {640, 0, 10}},          // top edge: half height up
        {&full, {10 - 5 * 16.f / 9, 15, 0}, {0, 720, 10}},  // bottom left corner
        {&corner, {0, 0, 0}, {960, 180, 10}},        // centre of its quarter
        {&corner, {0, 2, 0}, {960, 0, 10}},          // top of the quarter
        {&corner, {0, -2, 0}, {960, 360, 10}},       // bottom of the quarter
    };
    for (const Case& c : cases) {
        ExpectNear(c.cam->WorldToScreenPoint(c.world), c.screen);
        // The z passed in is that distance again; without it the point could not land back on the
        // world plane z = 0.
        const Vec3 back = c.cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        ExpectNear(back, c.world);
    }
    // Viewports measure y upwards and pixel rectangles downwards, so a viewport starting at y 0.5
    // gives a pixel rectangle starting at 0.
    EXPECT_EQ(corner.PixelRect(), (Rect{640, 0, 640, 360}));
    EXPECT_NEAR(full.aspect(), 16.0f / 9.0f, 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirst) {
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera& a = Make("A", {}, 5, {0, 0, 1, 1});
    Camera& b = Make("B", {}, 5, {0, 0, 1, 1});
    EXPECT_EQ(Camera::main(world), &a);
    b.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(world), &b);
    // An inactive object loses its claim even with the tag, so the choice falls back to the first
    // camera.
    b.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), &a);
}

TEST_F(CameraTest, FollowsTheRendererSize) {
    Camera& c = Make("Main", {}, 5, {0, 0, 1, 1});
    world.Service<RenderSystem>().SetScreenSize(800, 600);
    EXPECT_EQ(c.PixelRect(), (Rect{0, 0, 800, 600}));
    // A named target replaces the screen as the source of the size, and the viewport then applies
    // to 128 by 64.
    c.targetTexture = "minimap";
    c.targetWidth = 128;
    c.targetHeight = 64;
    EXPECT_EQ(c.PixelRect(), (Rect{0, 0, 128, 64}));
}

}  // namespace
