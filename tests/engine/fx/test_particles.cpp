// Particle bursts and streams: counts, lifetimes, stopping, determinism, idling.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/fx/ParticleGraphic.h"
#include "tests/engine/anim/RecordingRenderer.h"

using namespace engine;
using animtest::DrawCall;
using animtest::RecordingRenderer;

namespace {

// An emitter configured before it wakes, the way a template builds one.
ParticleEmitter& MakeEmitter(World& world, int burst, float rate, float duration, float life) {
    auto& o = world.CreateObject("sparks");
    o.SetActive(false);
    auto& e = o.AddComponent<ParticleEmitter>();
    e.burstCount = burst;
    e.ratePerSecond = rate;
    e.duration = duration;
    e.lifetime = life;
    e.speed = 3;
    e.spreadAngle = 90;
    o.SetActive(true);  // plays on enable
    return e;
}

}  // namespace

TEST(ParticleEmitter, ABurstLivesItsLifetimeThenTheEmitterGoesIdle) {
    World world;
    auto& e = MakeEmitter(world, 25, 0, 1, 0.5f);
    EXPECT_TRUE(e.IsAlive());
    EXPECT_EQ(e.ParticleCount(), 0u);  // the burst comes with the first advance
    world.Step();
    EXPECT_EQ(e.ParticleCount(), 25u);
    EXPECT_FALSE(e.IsEmitting());  // a burst alone emits once
    world.StepFrames(29);          // 29 frames of ageing: 0.483 s
    EXPECT_EQ(e.ParticleCount(), 25u);
    world.Step();                  // 0.5 s: every one has lived its life
    EXPECT_EQ(e.ParticleCount(), 0u);
    EXPECT_TRUE(e.IsStopped());
    EXPECT_FALSE(world.Service<AnimationSystem>().Contains(e));  // idle costs nothing
}

TEST(ParticleEmitter, AStreamEmitsItsRateForItsDuration) {
    struct Case {
        const char* what;
        int burst;
        float rate;
        float duration;
        int framesToCount;
        std::size_t expected;
    };
    const Case cases[] = {
        {"one second at 30 a second", 0, 30, 1.0f, 60, 30},
        {"half a second at 60, plus a burst", 5, 60, 0.5f, 60, 35},
        {"endless: runs until stopped", 0, 12, 0.0f, 120, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        auto& e = MakeEmitter(world, c.burst, c.rate, c.duration, 10.0f);
        world.StepFrames(c.framesToCount);
        EXPECT_EQ(e.ParticleCount(), c.expected);
        EXPECT_EQ(e.IsEmitting(), c.duration <= 0);
    }
}

TEST(ParticleEmitter, StopLetsLiveParticlesFinish) {
    World world;
    auto& e = MakeEmitter(world, 10, 60, 0, 1.0f);
    world.StepFrames(30);
    const std::size_t live = e.ParticleCount();
    EXPECT_GT(live, 30u);
    e.Stop();
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_TRUE(e.IsAlive());
    world.Step();
    EXPECT_LE(e.ParticleCount(), live);  // nothing new
    world.StepFrames(30);
    EXPECT_GT(e.ParticleCount(), 0u);    // the youngest still fly
    world.StepFrames(31);
    EXPECT_EQ(e.ParticleCount(), 0u);
    EXPECT_TRUE(e.IsStopped());

    // Clear takes them at once; Play starts over.
    e.Play();
    world.Step();
    EXPECT_GT(e.ParticleCount(), 0u);
    e.Clear();
    EXPECT_EQ(e.ParticleCount(), 0u);
    EXPECT_TRUE(e.IsEmitting());
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameSparks) {
    auto run = [](std::uint64_t seed) {
        World::Config config;
        config.seed = seed;
        World world(config);
        (void)world.RandomStream("something else").NextUInt();  // other streams do not disturb this one
        auto& e = MakeEmitter(world, 20, 30, 1, 2);
        e.speedSpread = 1;
        e.lifetimeSpread = 0.5f;
        e.radius = 0.3f;
        world.StepFrames(20);
        std::vector<float> values;
        for (const auto& p : e.particles()) {
            values.push_back(p.position.x);
            values.push_back(p.position.y);
            values.push_back(p.life);
        }
        return values;
    };
    const auto a = run(7);
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
}

TEST(ParticleEmitter, ParticlesFlyWithinTheConeAndFallUnderGravity) {
    World world;
    auto& e = MakeEmitter(world, 50, 0, 1, 5);
    e.angle = 0;         // to the emitter's right
    e.spreadAngle = 40;  // +-20 degrees
    e.Play();
    world.Step();
    for (const auto& p : e.particles()) {
        EXPECT_GT(p.velocity.x, 0);
        EXPECT_LE(std::fabs(p.velocity.y), p.velocity.x * std::tan(20.5f * kDeg2Rad));
    }
    // Mirrored by a negative x scale, they go left.
    e.Clear();
    e.gameObject().transform().localScale = {-1, 1, 1};
    e.gravity = {0, -10};
    e.Play();
    world.Step();
    const float vy = e.particles().front().velocity.y;
    for (const auto& p : e.particles()) EXPECT_LT(p.velocity.x, 0);
    world.StepFrames(6);
    EXPECT_NEAR(e.particles().front().velocity.y, vy - 1.0f, 1e-4);
}

TEST(ParticleEmitter, DrawsEachParticleFadingAndShrinking) {
    World world;
    auto& e = MakeEmitter(world, 3, 0, 1, 1);
    e.speed = 0;
    e.startColor = Color(1, 0.5f, 0, 1);
    e.endColor = Color(1, 0.5f, 0, 0);
    e.startSize = 0.2f;
    e.endSize = 0;
    e.gameObject().transform().localPosition = {1, 1, 0};
    world.StepFrames(31);  // age 0.5
    RecordingRenderer r;
    e.DrawWorld(r, animtest::TestView());
    ASSERT_EQ(r.calls.size(), 3u);
    for (const DrawCall& c : r.calls) {
        EXPECT_EQ(c.kind, DrawCall::Kind::Rect);
        EXPECT_NEAR(c.color.a, 0.5f, 0.02f);
        EXPECT_NEAR(c.b.x, 10.0f, 0.2f);  // 0.1 units at 100 px a unit
        EXPECT_NEAR(c.a.x + c.b.x / 2, 740.0f, 0.5f);  // centred on (1, 1)
        EXPECT_NEAR(c.a.y + c.b.y / 2, 260.0f, 0.5f);
    }
    e.look = "spark";
    r.calls.clear();
    e.DrawWorld(r, animtest::TestView());
    EXPECT_EQ(r.Count(DrawCall::Kind::Sprite), 3u);
    EXPECT_EQ(r.calls.front().look, "spark");
}

TEST(ParticleEmitter, DisablingClearsAndAMaximumCaps) {
    World world;
    auto& e = MakeEmitter(world, 100, 0, 1, 5);
    e.maxParticles = 40;
    e.Play();
    world.Step();
    EXPECT_EQ(e.ParticleCount(), 40u);
    e.Emit(10);
    EXPECT_EQ(e.ParticleCount(), 40u);
    e.playOnEnable = false;
    e.gameObject().SetActive(false);
    EXPECT_EQ(e.ParticleCount(), 0u);
    EXPECT_FALSE(world.Service<AnimationSystem>().Contains(e));
    e.gameObject().SetActive(true);
    EXPECT_TRUE(e.IsStopped());
    e.Emit(5);
    EXPECT_TRUE(world.Service<AnimationSystem>().Contains(e));
    world.Step();
    EXPECT_EQ(e.ParticleCount(), 5u);
}

// In a canvas the particles follow the rect's own space to the screen, where
// the world camera would have drawn them at the canvas's pixel numbers taken
// as world units; the emitter draws nothing itself then.
TEST(ParticleGraphic, DrawsTheEmittersParticlesThroughTheCanvasAndTheEmitterStaysSilent) {
    World world;
    auto& o = world.CreateObject("burst");
    o.SetActive(false);
    auto& e = o.AddComponent<ParticleEmitter>();
    e.burstCount = 3;
    e.speed = 0;
    e.lifetime = 1;
    e.startSize = e.endSize = 10;  // rect units
    e.startColor = e.endColor = Color::Red();
    e.worldSpace = true;  // a template's mistake the graphic mends
    auto& graphic = o.AddComponent<ParticleGraphic>();
    o.SetActive(true);
    world.Step();
    ASSERT_EQ(e.ParticleCount(), 3u);
    EXPECT_FALSE(e.worldSpace);
    EXPECT_TRUE(e.drawnInCanvas);
    EXPECT_FALSE(graphic.raycastTarget);

    RecordingRenderer r;
    e.DrawWorld(r, animtest::TestView());
    EXPECT_TRUE(r.calls.empty()) << "the camera would draw the burst a second time, elsewhere";

    Graphic::DrawState state;
    state.toScreen.a = state.toScreen.d = 2;  // a canvas scaled twice, the rect at (300, 200)
    state.toScreen.d = -2;                    // y up in the rect, down on the screen
    state.toScreen.tx = 300;
    state.toScreen.ty = 200;
    state.alpha = 0.5f;
    graphic.DrawUi(r, state);
    ASSERT_EQ(r.calls.size(), 3u);
    for (const DrawCall& c : r.calls) {
        EXPECT_NEAR(c.a.x + c.b.x / 2, 300, 0.01f);  // centred on the rect's origin
        EXPECT_NEAR(c.a.y + c.b.y / 2, 200, 0.01f);
        EXPECT_NEAR(c.b.x, 20, 0.01f);  // 10 units at twice the scale
        EXPECT_NEAR(c.color.a, 0.5f, 0.01f);  // the canvas group's alpha
    }
    world.StepFrames(61);
    r.calls.clear();
    graphic.DrawUi(r, state);
    EXPECT_TRUE(r.calls.empty());
}
