// Lines, beams, lightning and the scale pulse.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/fx/LightningBolt.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ScalePulse.h"
#include "tests/engine/anim/RecordingRenderer.h"

using namespace engine;
using animtest::DrawCall;
using animtest::RecordingRenderer;

// The test view puts the world origin at pixel (640,360) and draws one unit as 100 pixels. Width
// runs from 0.2 to 0 over two segments, so their middles, a quarter and three quarters along, are
// 0.15 and 0.05 units wide: 15 and 5 pixels.
TEST(LineRenderer, DrawsSegmentsInWorldOrLocalSpace) {
    World world;
    auto& o = world.CreateObject("beam");
    auto& line = o.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line.startWidth = 0.2f;
    line.endWidth = 0.0f;
    line.startColor = Color::Red();
    line.endColor = Color::Blue();
    RecordingRenderer r;
    line.DrawWorld(r, animtest::TestView());
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].a, Vec2(640, 360));
    EXPECT_EQ(r.calls[0].b, Vec2(740, 360));
    EXPECT_NEAR(r.calls[0].width, 15.0f, 1e-3);  // the width at the segment's middle
    EXPECT_NEAR(r.calls[1].width, 5.0f, 1e-3);
    EXPECT_GT(r.calls[0].color.r, r.calls[1].color.r);

    line.useWorldSpace = false;
    o.transform().localPosition = {2, 0, 0};
    o.transform().localScale = {-1, 1, 1};
    // In local space the object's transform applies: x is 1 times -1 plus 2, which is 1 again, and
    // y stays 1.
    EXPECT_EQ(line.WorldPoints()[2], Vec2(1, 1));
    line.SetPosition(7, {9, 9, 0});  // out of range: ignored
    EXPECT_EQ(line.GetPosition(7), Vec3());
    // A single point forms no segment, so nothing may be drawn.
    line.SetPositionCount(1);
    r.calls.clear();
    line.DrawWorld(r, animtest::TestView());
    EXPECT_TRUE(r.calls.empty());
}

TEST(LineRenderer, ATexturedBeamScrollsItsTexture) {
    World world;
    auto& line = world.CreateObject("beam").AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {0, 2, 0}});
    line.look = "beam";
    line.textureScrollSpeed = {-1.5f, 0};
    // Twenty frames are a third of a second, which at -1.5 a second scrolls by -0.5.
    world.StepFrames(20);
    EXPECT_NEAR(line.textureOffset.x, 0.5f, 1e-4);  // -0.5 wrapped into [0, 1)
    RecordingRenderer r;
    line.DrawWorld(r, animtest::TestView());
    ASSERT_EQ(r.calls.size(), 1u);
    const DrawCall& strip = r.calls[0];
    // A line with a look is recorded as a single sprite stretched along it. For this kind of call
    // the checks below read the angle in degrees from width and the length in pixels from b.x.
    EXPECT_EQ(strip.kind, DrawCall::Kind::Sprite);
    EXPECT_NEAR(strip.width, 90.0f, 1e-3);  // pointing up the screen
    EXPECT_NEAR(strip.b.x, 200.0f, 1e-3);   // two units long
    EXPECT_NEAR(strip.textureOffset.x, 0.5f, 1e-4);
}

TEST(LightningBolt, AJaggedLinePinnedAtItsEndsThatReshapesEveryFewFrames) {
    World world;
    auto& target = world.CreateObject("target");
    target.transform().localPosition = {4, 1, 0};
    auto& bolt = world.CreateObject("bolt").AddComponent<LightningBolt>();
    bolt.startPoint = {0, 1, 0};
    bolt.endObject = &target;
    bolt.segments = 10;
    bolt.framesPerReshape = 3;
    bolt.Reshape();
    // A copy, so the later comparisons set the bolt against its earlier shape.
    const auto first = bolt.Points();
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(first.front(), Vec2(0, 1));
    EXPECT_EQ(first.back(), Vec2(4, 1));
    bool jagged = false;
    for (const Vec2& p : first) {
        // Both ends lie at y = 1, so the distance from that height is the sideways offset, which
        // amplitude limits.
        EXPECT_LE(std::fabs(p.y - 1), bolt.amplitude + 1e-5f);
        jagged = jagged || std::fabs(p.y - 1) > 0.01f;
    }
    EXPECT_TRUE(jagged);

    // The count starts at the explicit Reshape, so two frames change nothing and the third brings
    // a new shape.
    world.StepFrames(2);
    EXPECT_EQ(bolt.Points(), first);
    world.Step();
    EXPECT_NE(bolt.Points(), first);

    // It follows its end object between reshapes, and holds still while the game is paused.
    target.transform().localPosition = {4, 3, 0};
    // Read without a Step in between: the end point is taken from the target when Points is
    // called.
    EXPECT_EQ(bolt.Points().back(), Vec2(4, 3));
    world.SetTimeScale(0);
    const auto paused = bolt.Points();
    // Nine frames would bring three reshapes if the game were running.
    world.StepFrames(9);
    EXPECT_EQ(bolt.Points(), paused);

    RecordingRenderer r;
    bolt.DrawWorld(r, animtest::TestView());
    // Ten segments drawn in two passes: calls 0 to 9 are the wider glow, and calls 10 to 19 the
    // core in the bolt's own colour, laid over it.
    ASSERT_EQ(r.calls.size(), 20u);  // glow, then core
    EXPECT_GT(r.calls[0].width, r.calls[10].width);
    EXPECT_EQ(r.calls[10].color, bolt.color);
}

// Each call builds a fresh World, so the seed is the only thing that differs between runs. Seven
// frames take the bolt past its first shape, so later reshapes have to repeat too.
TEST(LightningBolt, TheSameSeedGivesTheSameBolt) {
    auto shape = [](std::uint64_t seed) {
        World::Config config;
        config.seed = seed;
        World world(config);
        auto& bolt = world.CreateObject("bolt").AddComponent<LightningBolt>();
        bolt.endPoint = {3, 0, 0};
        world.StepFrames(7);
        return bolt.Points();
    };
    EXPECT_EQ(shape(3), shape(3));
    EXPECT_NE(shape(3), shape(4));
}

TEST(ScalePulse, BreathesAroundTheBaseScaleAndRestoresIt) {
    World world;
    auto& o = world.CreateObject("button");
    o.transform().localScale = {2, 2, 1};
    auto& pulse = o.AddComponent<ScalePulse>();
    pulse.amplitude = 0.25f;
    pulse.period = 1.0f;
    world.SetTimeScale(0);  // runs on real time by default
    world.StepFrames(15);   // a quarter period: the peak
    // The pulse multiplies the base scale: 2 times 1.25 is 2.5 at the peak, and 2 times 0.75 is
    // 1.5 at the trough, 45 frames in.
    EXPECT_NEAR(o.transform().localScale.x, 2.5f, 1e-3);
    world.StepFrames(30);   // three quarters: the trough
    EXPECT_NEAR(o.transform().localScale.y, 1.5f, 1e-3);
    // Disabling in mid-pulse puts back the exact base scale, not the value of the moment.
    pulse.SetEnabled(false);
    EXPECT_EQ(o.transform().localScale, Vec3(2, 2, 1));
}
