/*
 * Checks the order of work inside one World frame, the clocks, the seeded random streams and scene
 * loading. The tests move time with Step and StepFrames, so an expected time is a frame count
 * times the fixed step of 1/60 second. The scene tests share a fixture whose loaders each create
 * one named object, and finding that object tells which scene is in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Writes its hooks to a log it does not own, so the log has to outlive the component. Every Update
// also starts a coroutine, which shows where end-of-frame waiters resume.
struct Probe : Component {
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    void Update() override {
        log->push_back("Update");
        StartCoroutine(AtEnd());
    }
    void LateUpdate() override { log->push_back("LateUpdate"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
    Routine AtEnd() {
        // Suspends here during Update and resumes after the Render hook, but before destroyed
        // objects are removed.
        co_await EndOfFrame{};
        log->push_back("EndOfFrame");
    }
};

}  // namespace

TEST(Frame, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> log;  // outlives the World
    World world;
    world.AddFrameHook(FramePhase::Input, [&] { log.push_back("Input"); });
    world.AddFrameHook(FramePhase::Animate, [&] { log.push_back("Animate"); });
    world.AddFrameHook(FramePhase::Render, [&] { log.push_back("Render"); });
    world.AddFrameHook(FramePhase::Commit, [&] { log.push_back("Commit"); });
    auto& o = world.CreateObject("probe");
    o.AddComponent<Probe>(&log);
    world.Step();
    // Drops the entries of the first frame, so the comparison covers exactly one later frame.
    log.clear();
    // Marked before the frame starts, the object still gets its Update, LateUpdate and
    // end-of-frame coroutine; OnDestroy comes after those and before Commit.
    world.Destroy(o);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Input", "Update", "Animate", "LateUpdate", "Render", "EndOfFrame",
                                             "OnDestroy", "Commit"}));
}

TEST(Frame, ClocksFollowTheFixedStepAndTheTimeScale) {
    World world;
    world.StepFrames(60);
    EXPECT_NEAR(world.clock().time, 1.0, 1e-5);
    // A scale of zero stops scaled time at 1.0 while unscaled time goes on to 2.0; the frames
    // themselves still run.
    world.SetTimeScale(0);
    world.StepFrames(60);
    EXPECT_NEAR(world.clock().time, 1.0, 1e-5);
    EXPECT_NEAR(world.clock().unscaledTime, 2.0, 1e-5);
    EXPECT_FLOAT_EQ(world.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(world.unscaledDeltaTime(), FrameClock::kFixedStep);
    world.SetTimeScale(0.5f);
    world.StepFrames(60);
    // Sixty frames at half speed add 0.5 to the 1.0 reached before the pause.
    EXPECT_NEAR(world.clock().time, 1.5, 1e-5);
    // 180 frames are three seconds of real time whatever the scale was, which makes the device
    // clock's 30,000,000 ticks ten million a second.
    EXPECT_EQ(world.clock().frameCount, 180u);
    // The device clock moves with real time.
    EXPECT_EQ(world.DeviceNowTicks() - world.config().deviceClockStartTicks, 30000000LL);
}

TEST(Frame, SameSeedGivesTheSameStreams) {
    World::Config config;
    config.seed = 42;
    World a(config);
    World b(config);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.random().NextUInt(), b.random().NextUInt());
    // A named stream does not depend on what else was drawn.
    float fromA = a.RandomStream("ai").Value();
    (void)b.random().Value();
    // World b has drawn one value more than a by now, yet its "ai" stream still begins with the
    // same value.
    EXPECT_EQ(fromA, b.RandomStream("ai").Value());
    EXPECT_NE(a.RandomStream("ai").NextUInt(), a.RandomStream("fx").NextUInt());
}

// The integer range excludes its upper bound: 3 to 6 yields 3, 4 or 5, and the two flags prove
// that both ends do come up. The float range may return its upper bound. An empty or reversed
// range gives the lower bound.
TEST(RandomStream, RangesStayInsideTheirBounds) {
    Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const int k = r.Range(3, 6);
        ASSERT_GE(k, 3);
        ASSERT_LT(k, 6);
        sawLow |= k == 3;
        sawHigh |= k == 5;
        const float f = r.Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

// Registers scenes 0 and 2 and records the name of each scene as it finishes loading; index 9
// stays unregistered for the failure case.
class Scenes : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> loaded;
    void SetUp() override {
        world.scenes().Register(0, "Boot", [](World& w) { w.CreateObject("BootThing"); });
        world.scenes().Register(2, "Main", [](World& w) { w.CreateObject("MainThing"); });
        world.scenes().sceneLoaded.Subscribe(
            [this](const SceneInfo& s, LoadSceneMode) { loaded.push_back(s.name); });
    }
};

TEST_F(Scenes, BackgroundLoadReportsProgressThenReplacesTheScene) {
    // This load completes within the call: BootThing is found below without a Step.
    world.scenes().LoadScene(0);
    auto& kept = world.CreateObject("Kept");
    world.DontDestroyOnLoad(kept);
    // A Ref turns false once its object is destroyed, so it can be tested after the scene is gone,
    // where a plain pointer would dangle.
    Ref<GameObject> bootThing(world.Find("BootThing"));
    ASSERT_TRUE(bootThing);

    auto op = world.scenes().LoadSceneAsync(2);
    std::vector<float> progress;
    while (!op->isDone()) {
        world.Step();
        progress.push_back(op->progress());
        // Ends the loop if the load never completes.
        ASSERT_LT(progress.size(), 100u);
    }
    EXPECT_GT(progress.size(), 3u);  // it takes several frames
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(bootThing);
    EXPECT_NE(world.Find("MainThing"), nullptr);
    EXPECT_NE(world.Find("Kept"), nullptr);
    EXPECT_EQ(world.scenes().ActiveScene().buildIndex, 2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Main"}));
    // The load finished in the last Step, so the level clock has only just been reset.
    EXPECT_NEAR(world.clock().TimeSinceLevelLoad(), 0.0f, 1e-6);
}

// An unregistered index still returns an operation that can be queried; it just stays unfinished,
// so code that waits on it waits forever.
TEST_F(Scenes, UnknownSceneLogsAndNeverCompletes) {
    LogCapture capture;
    auto op = world.scenes().LoadSceneAsync(9);
    world.StepFrames(20);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(capture.Contains("scene 9"));
}

TEST_F(Scenes, HeldActivationWaitsAtNinetyPercent) {
    auto op = world.scenes().LoadSceneAsync(2);
    // Set before any frame runs, so the load cannot activate first. It then stays at 0.9 however
    // many frames pass, and a single Step completes it once the flag is back on.
    op->allowSceneActivation = false;
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone());
}
