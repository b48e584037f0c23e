/*
 * Drives tweens and sequences through a World stepped by hand and checks values and callbacks at
 * known frames. A frame lasts 1/60 s, so 30 frames make half a second. A tween reads its start
 * through a getter and writes through a setter, or works on a transform, image or canvas group,
 * and the TweenSystem service moves it as the world steps. Sequences take over tweens and play
 * them on one shared timeline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

struct TweenFixture : ::testing::Test {
    World world;
    TweenSystem& tweens = world.Service<TweenSystem>();
    float value = 0;
    // Both lambdas capture the fixture, so tweens made here share one value, and a later one
    // starts from whatever an earlier one left there.
    Tween ValueTo(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

}  // namespace

TEST(Eases, ValuesAtTheStartMiddleAndEnd) {
    // Sets how far the back curves overshoot. InBack is t*t*((s+1)*t - s), which at one half gives
    // about -0.088; OutBack mirrors it to about 1.088.
    const float s = 1.70158f;
    const std::vector<EaseCase> cases = {
        {Ease::Linear, "Linear", 0.5f},
        {Ease::InSine, "InSine", 1 - std::cos(kPi / 4)},
        {Ease::OutSine, "OutSine", std::sin(kPi / 4)},
        {Ease::InOutSine, "InOutSine", 0.5f},
        {Ease::InQuad, "InQuad", 0.25f},
        {Ease::OutQuad, "OutQuad", 0.75f},
        {Ease::InOutQuad, "InOutQuad", 0.5f},
        {Ease::InCubic, "InCubic", 0.125f},
        {Ease::OutCubic, "OutCubic", 0.875f},
        {Ease::OutQuart, "OutQuart", 0.9375f},
        {Ease::OutQuint, "OutQuint", 0.96875f},
        {Ease::OutExpo, "OutExpo", 1 - std::pow(2.0f, -5.0f)},
        {Ease::OutCirc, "OutCirc", std::sqrt(0.75f)},
        {Ease::InBack, "InBack", 0.25f * ((s + 1) * 0.5f - s)},
        {Ease::OutBack, "OutBack", 1 + 0.25f * (-(s + 1) * 0.5f + s)},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 0), 0) << c.name;
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 1), 1) << c.name;
    }
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0);  // pulls back before going
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1);  // overshoots before settling
}

TEST_F(TweenFixture, ATweenTakesItsDurationInFrames) {
    ValueTo(10, 1).SetEase(Ease::Linear);
    world.StepFrames(30);
    EXPECT_NEAR(value, 5, 1e-3f);
    // Frame 59 must still be short of the end; frame 60 lands on it and removes the tween in the
    // same step.
    world.StepFrames(29);
    EXPECT_LT(value, 10);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenFixture, TheDefaultEaseIsOutQuad) {
    ValueTo(1, 1);
    world.StepFrames(30);
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenFixture, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    Tween t = ValueTo(10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    world.StepFrames(15);
    value = 4;  // changed during the delay: the tween starts from here
    world.StepFrames(15);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_TRUE(t.IsPlaying());
    world.StepFrames(15);
    // Halfway from 4 to 10 is 7; a start read at creation would give 5.
    EXPECT_NEAR(value, 7, 1e-3f);
    world.StepFrames(15);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> expected;  // after each quarter second
};

TEST(TweenLoops, RestartAndYoyo) {
    // A loop lasts two quarters. At the boundary a restart already shows the start of the next
    // loop, so the second value is 0 and not 10, while the last loop stays at its end. Yoyo runs
    // the first loop up and the second down, which leaves two loops at 0 and three at 10.
    const std::vector<LoopCase> cases = {
        {"restart twice", 2, LoopType::Restart, {5, 0, 5, 10, 10, 10}},
        {"yoyo twice", 2, LoopType::Yoyo, {5, 10, 5, 0, 0, 0}},
        {"yoyo three times", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
        {"yoyo forever", -1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
    };
    for (const auto& c : cases) {
        World world;
        auto& tweens = world.Service<TweenSystem>();
        float value = 0;
        int steps = 0;
        bool completed = false;
        tweens.To([&] { return value; }, [&](float v) { value = v; }, 10, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { completed = true; });
        for (std::size_t q = 0; q < c.expected.size(); ++q) {
            world.StepFrames(15);
            EXPECT_NEAR(value, c.expected[q], 1e-3f) << c.name << " at quarter " << q + 1;
        }
        if (c.loops > 0) {
            EXPECT_EQ(steps, c.loops) << c.name;
            EXPECT_TRUE(completed) << c.name;
        } else {
            EXPECT_EQ(steps, 3) << c.name;  // three loops of 0.5 s are over at 1.5 s
            EXPECT_FALSE(completed) << c.name;
            EXPECT_EQ(tweens.ActiveCount(), 1) << c.name;
        }
    }
}

TEST_F(TweenFixture, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    float scaledValue = 0;
    tweens.To([&] { return scaledValue; }, [&](float v) { scaledValue = v; }, 1, 0.5f);
    // Passing true here and to DelayedCall selects unscaled time; the tween above keeps the
    // default, scaled time.
    ValueTo(1, 0.5f).SetUpdate(true);
    bool called = false;
    tweens.DelayedCall(0.25f, [&] { called = true; }, true);
    world.SetTimeScale(0);
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(scaledValue, 0);
    world.SetTimeScale(2);
    // At double speed 15 frames make half a scaled second, the full duration, as none of it was
    // used up while the scale was 0.
    world.StepFrames(15);
    EXPECT_FLOAT_EQ(scaledValue, 1);
}

TEST_F(TweenFixture, DelayedCallFiresOnceAfterItsTime) {
    int calls = 0;
    tweens.DelayedCall(0.5f, [&] { ++calls; });
    world.StepFrames(29);
    EXPECT_EQ(calls, 0);
    world.StepFrames(1);
    EXPECT_EQ(calls, 1);
    world.StepFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, ATweenDiesSilentlyWithItsTarget) {
    auto& o = world.CreateObject("Coin");
    bool completed = false;
    Tween t = tweens.LocalMove(o.transform(), {100, 0, 0}, 1).OnComplete([&] { completed = true; });
    world.StepFrames(10);
    EXPECT_TRUE(t.IsActive());
    // The tween is tied to the transform and is ten frames in. It has to end without running
    // OnComplete, although the frames that follow would have been enough to finish it.
    world.Destroy(o);
    world.StepFrames(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenFixture, KillStopsWhereItIsOrCompletes) {
    int completions = 0;
    Tween a = ValueTo(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world.StepFrames(30);
    // A plain Kill leaves the value where it is, here 5, and skips OnComplete. Kill(true) further
    // down jumps to the end and runs OnComplete before it returns, with no frame in between.
    a.Kill();
    world.StepFrames(60);
    EXPECT_NEAR(value, 5, 1e-3f);
    EXPECT_EQ(completions, 0);
    Tween b = ValueTo(20, 1).OnComplete([&] { ++completions; });
    world.StepFrames(1);
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(b.IsActive());
    Tween().Kill();  // an empty handle does nothing
}

TEST_F(TweenFixture, KillTweensOfFindsTheTargetsTweens) {
    World::Scope scope(world);
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& icon = world.CreateObject("Icon", &canvas);
    auto& img = icon.AddComponent<Image>();
    auto& group = canvas.AddComponent<CanvasGroup>();
    // Four tweens on three targets: fade and fill share the image, the scale belongs to the icon's
    // transform and the last fade to the canvas group. Killing by image takes two, killing by
    // object takes what is left on the icon, and the group's fade has to run on to its end.
    tweens.Fade(img, 0, 1);
    tweens.Fill(img, 0, 1);
    tweens.Scale(icon.transform(), 2, 1);
    tweens.Fade(group, 0, 1);
    EXPECT_TRUE(tweens.IsTweening(&img));
    EXPECT_EQ(tweens.KillTweensOf(&img), 2);
    EXPECT_FALSE(tweens.IsTweening(&img));
    EXPECT_EQ(tweens.KillTweensOf(icon), 1);  // the scale, keyed by the transform
    EXPECT_EQ(tweens.ActiveCount(), 1);
    world.StepFrames(60);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FLOAT_EQ(img.color.a, 1);
}

TEST_F(TweenFixture, ShortcutsMoveScaleTurnFadeAndFill) {
    World::Scope scope(world);
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& o = world.CreateObject("Panel", &canvas);
    auto& img = o.AddComponent<Image>();
    auto& rt = *o.GetComponent<RectTransform>();
    tweens.AnchorPos(rt, {250, -40}, 0.5f);
    tweens.Scale(o.transform(), 1.5f, 0.5f);
    tweens.LocalRotateZ(o.transform(), -720, 0.5f);
    tweens.Fade(img, 0.25f, 0.5f);
    tweens.Fill(img, 0.5f, 0.5f);
    auto& mover = world.CreateObject("Mover");
    tweens.Move(mover.transform(), {3, 4, 0}, 0.5f).SetEase(Ease::InBack);
    // All six tweens last 0.5 s, so 30 frames finish them. InBack dips behind the start on its
    // way, yet has to land on the target.
    world.StepFrames(30);
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{250, -40}));
    EXPECT_EQ(o.transform().localScale, (Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(o.transform().localRotationZ, -720);  // two whole turns, not wrapped
    EXPECT_FLOAT_EQ(img.color.a, 0.25f);
    EXPECT_FLOAT_EQ(img.fillAmount, 0.5f);
    EXPECT_EQ(mover.transform().position(), (Vec3{3, 4, 0}));
}

TEST_F(TweenFixture, CompletionCallbacksRunInOrderAndMayStartAndKillTweens) {
    std::vector<std::string> order;
    // Declared ahead so that the callback below can hold a reference to it; it is assigned before
    // a frame can run that callback.
    Tween later;
    ValueTo(1, 0.5f).OnComplete([&] {
        order.push_back("first");
        later.Kill();  // made after this one: killed before it moves this frame
        ValueTo(5, 0.5f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("chained"); });
    });
    float other = 0;
    later = tweens.To([&] { return other; }, [&](float v) { other = v; }, 1, 0.5f).OnComplete([&] {
        order.push_back("later");
    });
    tweens.DelayedCall(0.5f, [&] { order.push_back("delayed"); });
    // Tweens move in the order they were made, so the first one completes in frame 30 and kills
    // later, which has played 29 frames and is still below 1.
    world.StepFrames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "delayed"}));
    EXPECT_LT(other, 1);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(value, 1 + 4.0f / 30);  // the chained tween starts moving the next frame
    world.StepFrames(29);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "delayed", "chained"}));
}

TEST_F(TweenFixture, ACallbackMayKillEveryTweenIncludingItself) {
    int calls = 0;
    // The kill happens while the system is going through its tweens. The second one must not get
    // its turn in that frame, so the count stops at 1.
    ValueTo(1, 0.1f).OnUpdate([&] {
        ++calls;
        tweens.KillAll();
    });
    ValueTo(2, 0.1f).OnUpdate([&] { ++calls; });
    world.StepFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenFixture, TheSameStepsGiveTheSameValues) {
    auto run = [] {
        World w;
        auto& tw = w.Service<TweenSystem>();
        float v = 0;
        // Three loops of 0.7 s take 126 frames, so 150 steps also cover the end of the tween and
        // some frames after it.
        tw.To([&] { return v; }, [&](float x) { v = x; }, 100, 0.7f).SetEase(Ease::OutBack).SetLoops(3, LoopType::Yoyo);
        std::vector<float> trace;
        for (int i = 0; i < 150; ++i) {
            w.Step();
            trace.push_back(v);
        }
        return trace;
    };
    // The traces are compared exactly, with no tolerance, and each run builds its own world, so
    // nothing carried over can explain a match.
    EXPECT_EQ(run(), run());
}

// ---------------------------------------------------------------- sequences

TEST_F(TweenFixture, ASequencePlaysAppendedTweensOneAfterAnother) {
    std::vector<std::string> order;
    float other = 0;
    Sequence seq = tweens.NewSequence();
    // The first tween fills 0 to 0.5 s, and the joined one starts with it without adding length.
    // The interval ends at 0.75 s, where the callback sits, and the last tween runs to 1.25 s.
    // That tween is created while value is 0, so it must read its start when its turn comes, or it
    // would go from 0 to 0.
    seq.Append(ValueTo(10, 0.5f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("a"); }))
        .Join(tweens.To([&] { return other; }, [&](float v) { other = v; }, 1, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { order.push_back("callback"); })
        .Append(ValueTo(0, 0.5f).SetEase(Ease::Linear));
    seq.OnComplete([&] { order.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    world.StepFrames(15);
    EXPECT_NEAR(value, 5, 1e-3f);
    EXPECT_FLOAT_EQ(other, 1);
    world.StepFrames(30);  // 0.75 s: the interval is over
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "callback"}));
    world.StepFrames(15);
    EXPECT_NEAR(value, 5, 1e-3f);  // the second tween started from where the first left it
    world.StepFrames(15);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "callback", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, ALoopingSequenceReplaysFromItsStart) {
    int callbacks = 0;
    Sequence seq = tweens.NewSequence();
    seq.Append(ValueTo(10, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++callbacks; });
    seq.SetLoops(3);
    world.StepFrames(45);  // halfway through the second loop
    // The second loop goes back to the start value of 0. Reading the start again would find 10,
    // and the value would stand still there.
    EXPECT_NEAR(value, 5, 1e-3f);
    EXPECT_EQ(callbacks, 1);
    world.StepFrames(45);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(callbacks, 3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, KillingASequenceStopsItsTweens) {
    Sequence seq = tweens.NewSequence();
    Tween inner = ValueTo(10, 1).SetEase(Ease::Linear);
    // The variable inner still refers to the tween that the sequence now drives, so it can show
    // that killing the sequence ended the tween too.
    seq.Append(inner);
    world.StepFrames(30);
    seq.Kill();
    world.StepFrames(30);
    EXPECT_NEAR(value, 5, 1e-3f);
    EXPECT_FALSE(inner.IsActive());
}
