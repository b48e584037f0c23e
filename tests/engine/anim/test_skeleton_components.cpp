// The skeleton components in a World: advancing in the frame, time scales,
// skins, and the stick figure they draw.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/anim/StickFigure.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/anim/RecordingRenderer.h"

using namespace engine;
using animtest::DrawCall;
using animtest::RecordingRenderer;

namespace {

// The length of one world step. Expected track times below are written as multiples of it.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test its own world with one fighter on the sample skeleton. The members are
// initialised in the order they are declared, so world must stay above fighter and fighter above
// anim. The last two are references to what the world created, and are not to be used once the
// fighter is destroyed.
class SkeletonComponentTest : public ::testing::Test {
protected:
    World world;
    GameObject& fighter = world.CreateObject("fighter");
    SkeletonAnimation& anim = fighter.AddComponent<SkeletonAnimation>("skeletons/sample");

    // Draws the current pose into a fresh recorder and returns its calls by value, so two poses
    // can be compared with ==. It advances no time; a test has to step the world or the animation
    // itself.
    std::vector<DrawCall> Draw() {
        RecordingRenderer r;
        anim.DrawWorld(r, animtest::TestView());
        return r.calls;
    }
};

}  // namespace

TEST_F(SkeletonComponentTest, AdvancesInTheAnimatePhaseByTheScaledStep) {
    std::vector<std::string> order;
    // Writes down the track time as seen from Update and from LateUpdate. Both pointers and a
    // current entry on track 0 must be set before the first step, because the callbacks
    // dereference them unchecked.
    struct Probe : Component {
        std::vector<std::string>* order;
        SkeletonAnimation* anim;
        void Update() override { order->push_back("update@" + std::to_string(anim->state().GetCurrent(0)->trackTime())); }
        void LateUpdate() override {
            order->push_back("late@" + std::to_string(anim->state().GetCurrent(0)->trackTime()));
        }
    };
    auto& probe = fighter.AddComponent<Probe>();
    probe.order = &order;
    probe.anim = &anim;
    ASSERT_NE(anim.state().SetAnimation(0, "run", true), nullptr);
    world.Step();
    ASSERT_EQ(order.size(), 2u);
    // Update still sees 0 and LateUpdate already sees a full frame, which places the animation's
    // advance between the two within one step.
    EXPECT_EQ(order[0], "update@" + std::to_string(0.0f));
    EXPECT_EQ(order[1], "late@" + std::to_string(kFrame));

    world.SetTimeScale(0.5f);
    anim.timeScale = 2;
    anim.state().timeScale = 1.5f;
    world.Step();
    // The three scales multiply: 0.5 * 2 * 1.5 = 1.5, so the second step adds 0.025 s to the first
    // step's 0.0167 s and the track stands at about 0.0417 s.
    EXPECT_NEAR(anim.state().GetCurrent(0)->trackTime(), kFrame + kFrame * 0.5f * 2 * 1.5f, 1e-6);
}

TEST_F(SkeletonComponentTest, FreezesAtTimeScaleZeroUnlessOnRealTime) {
    anim.state().SetAnimation(0, "idle_3_1", true);
    world.SetTimeScale(0);
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(anim.state().GetCurrent(0)->trackTime(), 0.0f);
    // With the world still stopped, six real frames now move the track to 0.1 s. The ten frames
    // before the switch are not made up for.
    anim.useUnscaledTime = true;
    world.StepFrames(6);
    EXPECT_NEAR(anim.state().GetCurrent(0)->trackTime(), 6 * kFrame, 1e-5);
    world.SetTimeScale(1);
    anim.useUnscaledTime = false;
    // The component's own scale stops it too, here while the world runs at normal speed, so the
    // time stays at the 0.1 s reached above.
    anim.timeScale = 0;
    world.StepFrames(5);
    EXPECT_NEAR(anim.state().GetCurrent(0)->trackTime(), 6 * kFrame, 1e-5);
}

TEST_F(SkeletonComponentTest, StopsAdvancingWhileInactiveOrDisabled) {
    anim.state().SetAnimation(0, "idle_3_1", true);
    world.Step();
    fighter.SetActive(false);
    world.StepFrames(5);
    // Enabling the component does not matter here, as it was never disabled. Next the object is
    // made active and the component disabled, so the second five frames test the disabled state
    // alone.
    anim.SetEnabled(true);
    fighter.SetActive(true);
    anim.SetEnabled(false);
    world.StepFrames(5);
    EXPECT_NEAR(anim.state().GetCurrent(0)->trackTime(), kFrame, 1e-6);
    anim.SetEnabled(true);
    // The track goes on from where it stopped: ten idle frames added nothing, so this step gives
    // two frames in all.
    world.Step();
    EXPECT_NEAR(anim.state().GetCurrent(0)->trackTime(), 2 * kFrame, 1e-6);
}

TEST_F(SkeletonComponentTest, ListenersMayDestroyTheFighter) {
    anim.state().SetAnimation(0, "Atk_Combo_0", false);
    // The handler runs while the animation is being advanced, so the entry, its state and the
    // component go away during their own callback. After that, fighter and anim dangle, and the
    // rest of the test uses only world and other.
    anim.state().Event.Subscribe([&](TrackEntry&, const EventData&) { world.DestroyImmediate(fighter); });
    auto& other = world.CreateObject("other").AddComponent<SkeletonAnimation>("skeletons/sample");
    other.state().SetAnimation(0, "run", true);
    world.StepFrames(30);
    EXPECT_EQ(world.Find("fighter"), nullptr);
    // The second skeleton must not lose a frame to the removal of the first: 30 steps give it 0.5
    // s exactly, within rounding.
    EXPECT_NEAR(other.state().GetCurrent(0)->trackTime(), 30 * kFrame, 1e-5);
}

namespace {

// The fill of the last segment drawn: the front forearm, in the skin's colour.
Color LastLineColor(const std::vector<DrawCall>& calls) {
    // Searches from the back, so discs drawn after the last limb are passed over.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->kind == DrawCall::Kind::Line) return it->color;
    // Without a single line the result is a default Color.
    return {};
}

}  // namespace

TEST_F(SkeletonComponentTest, SkinsColourTheFigureAndUnknownSkinsAreKeptOut) {
    anim.state().SetAnimation(0, "idle_3_1", true);
    world.Step();
    const Color defaultColor = LastLineColor(Draw());
    EXPECT_EQ(anim.skeleton().skinName(), "default");
    ASSERT_TRUE(anim.SetSkin("blue"));
    // No step lies between SetSkin and this drawing, so the new colour has to show at once.
    const Color blue = LastLineColor(Draw());
    EXPECT_NE(blue, defaultColor);
    EXPECT_EQ(blue, anim.skeleton().data().FindSkin("blue")->color);

    LogCapture capture;
    EXPECT_FALSE(anim.SetSkin("green"));
    // The repeated request fails as well but adds no second message, which keeps a caller that
    // asks every frame from flooding the log.
    EXPECT_FALSE(anim.SetSkin("green"));
    EXPECT_EQ(capture.Count("no skin \"green\""), 1);
    EXPECT_EQ(anim.skeleton().skinName(), "blue");

    anim.skeleton().color = Color(1, 1, 1, 0.5f);
    // The skeleton's colour multiplies the skin's: half alpha on the skeleton halves the alpha
    // drawn, whatever alpha the skin has.
    EXPECT_FLOAT_EQ(Draw().back().color.a, blue.a * 0.5f);
    // Going back to the setup pose also resets the tint to white.
    anim.SetToSetupPose();
    EXPECT_EQ(anim.skeleton().color, Color::White());
}

TEST_F(SkeletonComponentTest, TheSetupPoseShowsUntilTheAnimationIsAppliedAgain) {
    anim.state().SetAnimation(0, "Block", true);
    world.StepFrames(10);
    const auto blocking = Draw();
    anim.SetToSetupPose();
    const auto setup = Draw();
    EXPECT_NE(setup, blocking);
    // SetToSetupPose changes the pose but leaves the track alone, so one step is enough for Block
    // to take over again.
    world.Step();
    EXPECT_NE(Draw(), setup);
    EXPECT_EQ(anim.state().GetCurrent(0)->animationName(), "Block");
}

TEST_F(SkeletonComponentTest, EveryKindDrawsADifferentPose) {
    const std::vector<std::string> animations = {
        "idle_3_1", "run", "Jump_Up_1_1", "Jump_Down_1_1", "Atk_Combo_0", "Atk_Combo_7", "Atk_Combo_2", "Atk_Combo_3",
        "Block", "buff_power_2_1_2", "Atk_Strong_Dash", "Hit_Normal_0", "Knockdown", "Hit_die", "Tranform_2_2",
        "Normal_Skill_0", "Tranform_1_1", "Teleport"};
    std::map<std::string, std::vector<DrawCall>> drawn;
    for (const std::string& name : animations) {
        anim.state().SetAnimation(0, name, false);
        const float duration = anim.state().GetCurrent(0)->duration();
        // Each animation is sampled at 45% of its own length, so short and long ones are compared
        // at the same progress. A clip of 1 s is drawn at 0.45 s.
        anim.AdvanceAnimation(duration * 0.45f, duration * 0.45f);
        drawn[name] = Draw();
        EXPECT_GE(drawn[name].size(), 10u) << name;  // eight limb segments, torso, head
    }
    // Starting at the entry after a compares each pair once and never a pose with itself: 18 names
    // make 153 pairs.
    for (auto a = drawn.begin(); a != drawn.end(); ++a)
        for (auto b = std::next(a); b != drawn.end(); ++b) EXPECT_NE(a->second, b->second) << a->first << " vs " << b->first;
}

TEST_F(SkeletonComponentTest, TheRunCycleAndBreathingMoveOverTime) {
    for (const char* name : {"run", "idle_3_1"}) {
        SCOPED_TRACE(name);
        anim.state().SetAnimation(0, name, true);
        anim.AdvanceAnimation(0.1f, 0.1f);
        const auto early = Draw();
        // The second drawing is 0.3 s into the same track, the first 0.1 s. Equal calls would mean
        // a pose that stands still.
        anim.AdvanceAnimation(0.2f, 0.2f);
        EXPECT_NE(Draw(), early);
    }
}

TEST_F(SkeletonComponentTest, TheFigureStandsOnItsTransformAndFlipsWithNegativeScale) {
    anim.state().SetAnimation(0, "Atk_Combo_0", false);
    anim.AdvanceAnimation(0.17f, 0.17f);
    // The feet are put at x = 1, y = -2, away from the origin, so a flip about the world's axis
    // instead of the figure's own would be noticed.
    fighter.transform().localPosition = {1, -2, 0};
    const StickFigure::Joints right = anim.WorldJoints();
    // WorldJoints reads the transform when called, so the flip counts without a step and both
    // results show the same moment of the animation.
    fighter.transform().localScale = {-1, 1, 1};
    const StickFigure::Joints left = anim.WorldJoints();
    for (std::size_t i = 0; i < StickFigure::kJointCount; ++i) {
        // The mirror line is x = 1: a joint at 1.4 has to land at 0.6, with its height unchanged.
        EXPECT_NEAR(left.at[i].x - 1, -(right.at[i].x - 1), 1e-5) << i;
        EXPECT_NEAR(left.at[i].y, right.at[i].y, 1e-5) << i;
    }
    // The punching hand is ahead of the body, about a figure's height above the feet at most.
    EXPECT_GT(right.at[StickFigure::FrontHand].x, 1.3f);
    // The limits 1.3 and 0.7 lie equally far, 0.3, on either side of the figure's x.
    EXPECT_LT(left.at[StickFigure::FrontHand].x, 0.7f);
    EXPECT_NEAR(right.at[StickFigure::Head].y + 2, 1.45f, 0.1f);

    fighter.transform().localScale = {2, 2, 1};
    const StickFigure::Joints big = anim.WorldJoints();
    // Heights are measured from the feet at y = -2, the point scaling leaves in place. A head 1.45
    // above them goes to 2.9.
    EXPECT_NEAR(big.at[StickFigure::Head].y + 2, 2 * (right.at[StickFigure::Head].y + 2), 1e-4);
    EXPECT_NEAR(big.limbWidth, 2 * right.limbWidth, 1e-6);
}

TEST_F(SkeletonComponentTest, ChargingGlows) {
    anim.state().SetAnimation(0, "buff_power_2_1_2", true);
    anim.AdvanceAnimation(0.1f, 0.1f);
    RecordingRenderer r;
    anim.DrawWorld(r, animtest::TestView());
    // The halo is the first, translucent disc, larger than the head.
    ASSERT_EQ(r.calls.front().kind, DrawCall::Kind::Sprite);
    EXPECT_LT(r.calls.front().color.a, 0.5f);
    // For a sprite, b holds the size, so this is the height of the disc on screen.
    EXPECT_GT(r.calls.front().b.y, 100.0f);
    anim.state().SetAnimation(0, "idle_3_1", true);
    anim.AdvanceAnimation(0.1f, 0.1f);
    // The recorder adds to its list; without clearing it, the front call would still be the halo.
    r.calls.clear();
    anim.DrawWorld(r, animtest::TestView());
    EXPECT_EQ(r.calls.front().kind, DrawCall::Kind::Line);
}

TEST_F(SkeletonComponentTest, TheAfterImageLeavesFadingCopiesWhileOn) {
    anim.state().SetAnimation(0, "run", true);
    world.StepFrames(3);
    const std::size_t single = Draw().size();
    anim.SetAfterImage(true);
    for (int i = 0; i < 30; ++i) {
        // Moving 0.1 each frame puts the copies at different places, which the comparison of x
        // below relies on.
        fighter.transform().localPosition.x += 0.1f;
        world.Step();
    }
    EXPECT_EQ(anim.AfterImageCopies(), static_cast<std::size_t>(anim.afterImageCount));
    const auto trail = Draw();
    // Each copy is a whole figure, so the calls multiply. With 10 calls for a figure and 4 copies
    // there would be 50.
    EXPECT_EQ(trail.size(), single * (1 + anim.AfterImageCopies()));
    EXPECT_LT(trail.front().color.a, trail.back().color.a);  // the oldest copy is faintest
    EXPECT_LT(trail.front().a.x, trail.back().a.x);          // and furthest behind
    // Switching off drops the copies at once, without waiting for them to fade or for another
    // step.
    anim.SetAfterImage(false);
    EXPECT_EQ(Draw().size(), single);
}

TEST_F(SkeletonComponentTest, RegistersOnceWithTheAnimationSystem) {
    auto& system = world.Service<AnimationSystem>();
    EXPECT_TRUE(system.Contains(anim));
    fighter.SetActive(false);
    EXPECT_FALSE(system.Contains(anim));
    fighter.SetActive(true);
    // Activating an object that is already active must not register the component a second time,
    // or it would be advanced twice a frame.
    fighter.SetActive(true);
    EXPECT_EQ(system.Count(), 1u);
}

TEST(SkeletonGraphic, SharesTheStateCallsAndDrawsInsideItsRect) {
    World world;
    auto& ui = world.CreateObject("card").AddComponent<SkeletonGraphic>("skeletons/sample");
    ASSERT_NE(ui.state().SetAnimation(0, "Tranform_2_2", true), nullptr);
    int completions = 0;
    ui.state().Complete.Subscribe([&](TrackEntry&) { ++completions; });
    // 61 frames are just over a second, enough for the looping animation to complete once but not
    // twice.
    world.StepFrames(61);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(ui.SetSkin("red"));

    const Rect rect{100, 50, 200, 300};
    RecordingRenderer r;
    ui.Draw(r, rect);
    ASSERT_GE(r.calls.size(), 10u);
    float top = 1e9f, bottom = -1e9f;
    for (const DrawCall& c : r.calls) {
        // A line stores its two end points, other calls a corner and a size, so the far corner is
        // a + b. Both points must lie inside the rect, with one unit to spare.
        for (Vec2 p : {c.a, c.kind == DrawCall::Kind::Line ? c.b : c.a + c.b}) {
            EXPECT_GE(p.x, rect.xMin() - 1);
            EXPECT_LE(p.x, rect.xMax() + 1);
            EXPECT_GE(p.y, rect.yMin() - 1);
            EXPECT_LE(p.y, rect.yMax() + 1);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    EXPECT_GT(bottom - top, rect.height * 0.6f);  // as tall as fits
    EXPECT_EQ(LastLineColor(r.calls), ui.skeleton().data().FindSkin("red")->color);  // the front arm

    // Mirrored, the figure's draw calls mirror about the rect's centre line.
    RecordingRenderer mirrored;
    ui.flipX = true;
    ui.Draw(mirrored, rect);
    ASSERT_EQ(mirrored.calls.size(), r.calls.size());
    const float cx = rect.center().x;
    for (std::size_t i = 0; i < r.calls.size(); ++i) {
        // Discs are left out because a is their corner, and mirroring turns a left edge into a
        // right one. A line's end points mirror directly: about the centre x of 200, 250 becomes
        // 150.
        if (r.calls[i].kind != DrawCall::Kind::Line) continue;
        EXPECT_NEAR(mirrored.calls[i].a.x - cx, -(r.calls[i].a.x - cx), 1e-3);
    }

    RecordingRenderer empty;
    // A rect without width leaves no room for a figure, so nothing is drawn.
    ui.Draw(empty, Rect{0, 0, 0, 10});
    EXPECT_TRUE(empty.calls.empty());
}

TEST(SkeletonGraphic, DrawsAsAUiGraphicInItsRectTransform) {
    World world;
    auto& o = world.CreateObject("hero");
    auto& ui = o.AddComponent<SkeletonGraphic>("skeletons/sample");
    auto* rt = o.GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);  // a graphic brings its rect
    rt->sizeDelta = {200, 300};
    EXPECT_FALSE(ui.raycastTarget);
    ui.state().SetAnimation(0, "idle_3_1", true);
    world.Step();
    ui.color = Color(1, 1, 1, 0.8f);

    Graphic::DrawState state;
    state.toScreen = Affine2D{1, 0, 0, -1, 640, 360, 0};  // y up to y down, centred on the screen
    state.alpha = 0.5f;
    RecordingRenderer viaUi, direct;
    ui.DrawUi(viaUi, state);
    // The rect is the 200 by 300 one carried through toScreen: centred on (640, 360), it starts at
    // (540, 210). The alpha is the graphic's 0.8 times the inherited 0.5.
    ui.Draw(direct, Rect{540, 210, 200, 300}, Color(1, 1, 1, 0.4f));
    ASSERT_FALSE(viaUi.calls.empty());
    EXPECT_EQ(viaUi.calls, direct.calls);
    EXPECT_NEAR(viaUi.calls.back().color.a, 0.4f, 1e-5);
}

TEST(SkeletonAnimation, ATemplateCanSetAnimationsBeforeTheObjectWakes) {
    World world;
    SkeletonAnimation* anim = nullptr;
    {
        // Holds back the lifecycle calls until the end of this block, so the animation and skin
        // are set on a component that has not woken yet.
        World::DeferLifecycle defer(world);
        anim = &world.CreateObject("fighter").AddComponent<SkeletonAnimation>("skeletons/sample");
        ASSERT_NE(anim->state().SetAnimation(0, "idle_3_1", true), nullptr);
        EXPECT_TRUE(anim->SetSkin("blue"));
    }
    world.Step();
    EXPECT_EQ(anim->state().GetCurrent(0)->animationName(), "idle_3_1");
    EXPECT_EQ(anim->skeleton().skinName(), "blue");  // waking does not read the file again
    EXPECT_GT(anim->state().GetCurrent(0)->trackTime(), 0.0f);
}
