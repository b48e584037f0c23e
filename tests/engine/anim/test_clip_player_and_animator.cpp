// The named-clip player and the state animator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Plays named clips and animator states, by world frames of 1/60 s or by direct AdvanceAnimation
// calls, and compares the resulting callbacks with literal lists. In this fixture the event
// handlers and the Completed signal write into one shared list, so their relative order is checked
// too. The StateAnimator cases build their own worlds and follow the current state, its time and
// the states entered. The last case has both components destroy their own object from inside a
// callback.
class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The events are listed as 0.8, 0.2, 1.0, but the tests expect them by time.
        player.AddClip({"Reward", 1.0f, false, 1.0f, {{0.8f, "OnCoins"}, {0.2f, "OnShow"}, {1.0f, "OnDone"}}, {}});
        player.AddClip({"Pulse", 0.5f, true, 1.0f, {{0.1f, "OnBeat"}}, {}});
        // Each line takes the player's time during the callback, which is the event's own moment
        // and not the end of the step. f points to a string literal, so capturing the pointer is
        // enough.
        for (const char* f : {"OnShow", "OnCoins", "OnDone", "OnBeat"})
            player.SetEventHandler(f, [this, f] { lines.push_back(std::string(f) + "@" + std::to_string(player.time())); });
        player.Completed.Subscribe([this](const std::string& clip) { lines.push_back("completed:" + clip); });
    }
    World world;
    ClipPlayer& player = world.CreateObject("popup").AddComponent<ClipPlayer>();
    Lines lines;
};

}  // namespace

TEST_F(ClipPlayerTest, PlaysEventsInOrderThenCompletesAndStops) {
    ASSERT_TRUE(player.Play("Reward"));
    EXPECT_TRUE(player.IsPlaying("Reward"));
    EXPECT_FALSE(player.IsPlaying("Pulse"));
    // 30 frames are 0.5 s, past OnShow at 0.2 only. The next 40 bring the total to about 1.17 s,
    // past the end, where OnDone comes before the completion.
    world.StepFrames(30);
    EXPECT_EQ(lines, (Lines{"OnShow@" + std::to_string(0.2f)}));
    world.StepFrames(40);
    EXPECT_EQ(lines, (Lines{"OnShow@" + std::to_string(0.2f), "OnCoins@" + std::to_string(0.8f),
                            "OnDone@" + std::to_string(1.0f), "completed:Reward"}));
    EXPECT_FALSE(player.IsPlaying("Reward"));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, ALoopingClipFiresEveryLoopEvenInOneLongStep) {
    player.Play("Pulse");
    // 1.3 s of a 0.5 s loop gives beats at 0.1, 0.6 and 1.1 with completions at 0.5 and 1.0
    // between them. The time seen by a handler keeps counting over loops.
    player.AdvanceAnimation(1.3f, 1.3f);
    EXPECT_EQ(lines, (Lines{"OnBeat@" + std::to_string(0.1f), "completed:Pulse", "OnBeat@" + std::to_string(0.6f),
                            "completed:Pulse", "OnBeat@" + std::to_string(1.1f)}));
    EXPECT_TRUE(player.IsPlaying("Pulse"));
}

TEST_F(ClipPlayerTest, PlayRestartsAndStopFiresNothing) {
    player.Play("Reward");
    player.AdvanceAnimation(0.5f, 0.5f);
    // Playing the same clip again goes back to 0. Stop comes before the second run reaches 0.2, so
    // OnShow stays at one line and no completion is sent.
    player.Play("Reward");
    EXPECT_FLOAT_EQ(player.time(), 0.0f);
    player.Stop();
    player.AdvanceAnimation(2.0f, 2.0f);
    EXPECT_EQ(lines, (Lines{"OnShow@" + std::to_string(0.2f)}));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, AHandlerMaySwitchClips) {
    // This replaces the handler from SetUp, so no OnShow@ line appears. The switch happens at 0.2
    // of a 2 s step, and the rest is dropped: OnCoins does not fire and Pulse stands at 0.
    player.SetEventHandler("OnShow", [this] {
        lines.push_back("switch");
        player.Play("Pulse");
    });
    player.Play("Reward");
    player.AdvanceAnimation(2.0f, 2.0f);
    EXPECT_EQ(lines, (Lines{"switch"}));
    EXPECT_TRUE(player.IsPlaying("Pulse"));
    EXPECT_FLOAT_EQ(player.time(), 0.0f);
}

TEST_F(ClipPlayerTest, UnknownClipsAndMissingHandlersAreLoggedOnce) {
    LogCapture capture;
    EXPECT_FALSE(player.Play("Nope"));
    EXPECT_FALSE(player.Play("Nope"));
    EXPECT_EQ(capture.Count("no clip \"Nope\""), 1);
    player.AddClip({"Quiet", 0.2f, true, 1.0f, {{0.1f, "Unheard"}}, {}});
    player.Play("Quiet");
    // Five passes of 0.2 s reach the unhandled event five times, yet it is logged once and the
    // clip plays on.
    player.AdvanceAnimation(1.0f, 1.0f);
    EXPECT_EQ(capture.Count("no handler for event \"Unheard\""), 1);
    EXPECT_TRUE(player.IsPlaying("Quiet"));
}

TEST_F(ClipPlayerTest, TheSamplerPosesEachFrameAndPlaysByItselfWhenAsked) {
    std::vector<float> samples;
    auto& other = world.CreateObject("dialog");
    // Kept inactive while the clip, the default name and the automatic flag are set, because
    // activation is what starts the clip.
    other.SetActive(false);
    auto& clips = other.AddComponent<ClipPlayer>();
    clips.AddClip({"Open", 0.25f, false, 1.0f, {}, [&](float, float n) { samples.push_back(n); }});
    clips.defaultClip = "Open";
    clips.playAutomatically = true;
    other.SetActive(true);
    EXPECT_TRUE(clips.IsPlaying("Open"));
    world.StepFrames(20);
    ASSERT_EQ(samples.size(), 15u);  // 15 frames reach 0.25 s, then it has stopped
    // One frame of a 0.25 s clip is (1/60) / 0.25 = 1/15, so the sampler first runs after time has
    // moved, not at 0.
    EXPECT_NEAR(samples.front(), 1 / 15.0f, 1e-4);
    EXPECT_FLOAT_EQ(samples.back(), 1.0f);
}

TEST(StateAnimator, BoolsStatesAndTransitions) {
    World world;
    auto& card = world.CreateObject("card");
    card.SetActive(false);
    auto& animator = card.AddComponent<StateAnimator>();
    animator.AddState("Idle");
    animator.AddState("Selected", 0.5f, false);
    animator.AddState("Open", 2.0f, true);
    // A transition reads: from state, bool, wanted value, to state. "Selected" names both a bool
    // and a state here.
    animator.AddTransition({"Idle", "Selected", true, "Selected"});
    animator.AddTransition({"Selected", "Selected", false, "Idle"});
    Lines entered;
    // Subscribed before activation, so entering the default state is recorded as the first "Idle".
    animator.StateEntered.Subscribe([&](const std::string& s) { entered.push_back(s); });
    card.SetActive(true);
    EXPECT_EQ(animator.currentState(), "Idle");  // the first state is the default

    EXPECT_FALSE(animator.GetBool("Selected"));
    animator.SetBool("Selected", true);
    EXPECT_TRUE(animator.GetBool("Selected"));
    EXPECT_EQ(animator.currentState(), "Idle");  // transitions are looked at in the frame
    world.Step();
    EXPECT_TRUE(animator.IsInState("Selected"));
    world.StepFrames(59);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.0f);  // held at the end of a single play
    animator.SetBool("Selected", false);
    world.Step();
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);  // no length

    ASSERT_TRUE(animator.Play("Open"));
    // 150 frames are 2.5 s, and 2.5 / 2.0 = 1.25.
    world.StepFrames(150);
    EXPECT_NEAR(animator.normalizedTime(), 1.25f, 1e-3);  // loops count on
    EXPECT_EQ(entered, (Lines{"Idle", "Selected", "Idle", "Open"}));

    LogCapture capture;
    EXPECT_FALSE(animator.Play("Close"));
    EXPECT_FALSE(animator.Play("Close"));
    EXPECT_EQ(capture.Count("no state \"Close\""), 1);
    EXPECT_EQ(animator.currentState(), "Open");
}

TEST(StateAnimator, AnyStateTransitionsAndReplay) {
    World world;
    auto& animator = world.CreateObject("fx").AddComponent<StateAnimator>();
    animator.AddState("Hidden");
    animator.AddState("Shown", 1.0f);
    // An empty from-state matches whatever state is current.
    animator.AddTransition({"", "visible", true, "Shown"});
    animator.AddTransition({"", "visible", false, "Hidden"});
    animator.SetBool("visible", true);
    // The bool stays true for all 30 frames. Entering "Shown" again each frame would keep
    // resetting its time, so 30/60 proves a single entry.
    world.StepFrames(30);
    EXPECT_EQ(animator.currentState(), "Shown");
    EXPECT_NEAR(animator.stateTime(), 30 / 60.0f, 1e-4);  // entered in the first frame, not re-entered since
    animator.Play("Shown");
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.0f);
    animator.speed = 2;
    world.Step();
    EXPECT_NEAR(animator.normalizedTime(), 2 / 60.0f, 1e-4);
}

TEST(ClipsAndStates, HandlersMayDestroyTheirOwnObject) {
    World world;
    auto& popup = world.CreateObject("popup");
    auto& clips = popup.AddComponent<ClipPlayer>();
    clips.AddClip({"Close", 0.5f, true, 1.0f, {{0.1f, "OnGone"}, {0.2f, "OnLater"}}, {}});
    int later = 0;
    // Destroys the player while it is still working through its own events. It must not touch
    // itself afterwards or go on to OnLater at 0.2, which the 20 frames (0.33 s) would reach.
    clips.SetEventHandler("OnGone", [&] { world.DestroyImmediate(popup); });
    clips.SetEventHandler("OnLater", [&] { ++later; });
    clips.Play("Close");

    auto& card = world.CreateObject("card");
    auto& animator = card.AddComponent<StateAnimator>();
    animator.AddState("Idle");
    animator.AddState("Gone");
    animator.AddTransition({"Idle", "leave", true, "Gone"});
    // The same for the animator, which is destroyed from its own StateEntered signal in the middle
    // of a transition.
    animator.StateEntered.Subscribe([&](const std::string& s) {
        if (s == "Gone") world.DestroyImmediate(card);
    });
    animator.SetBool("leave", true);

    world.StepFrames(20);
    EXPECT_EQ(world.Find("popup"), nullptr);
    EXPECT_EQ(world.Find("card"), nullptr);
    EXPECT_EQ(later, 0);
}
