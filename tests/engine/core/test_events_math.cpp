/*
 * Checks what happens to event handlers that are replaced, removed or added while an event is
 * being raised, then edge cases of the math helpers, then positions and axes in transform
 * hierarchies. Each test builds its own event or world, so the tests share no state and can run in
 * any order. The transform tests set local values and read world values back, with small
 * tolerances for float rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

using namespace engine;

// The key's address identifies the subscriber. A second subscription under it replaces the first
// handler, so one raise gives 10, not 1 (first kept) or 11 (both kept).
TEST(Event, KeyedSubscriptionTwiceKeepsOne) {
    Event<int> e;
    int calls = 0;
    int key = 0;
    e.Subscribe(&key, [&](int) { ++calls; });
    e.Subscribe(&key, [&](int) { calls += 10; });
    e.Raise(1);
    EXPECT_EQ(calls, 10);
    e.Unsubscribe(&key);
    e.Raise(1);
    EXPECT_EQ(calls, 10);
}

TEST(Event, UnsubscribingDuringARaiseIsSafe) {
    Event<> e;
    std::vector<int> order;
    // Declared before the first handler, which captures it by reference, and filled in below; the
    // handler reads it only during a raise, when it holds the real token.
    SubscriptionToken second = 0;
    e.Subscribe([&] {
        order.push_back(1);
        e.Unsubscribe(second);                       // removed: not called this time
        e.Subscribe([&] { order.push_back(3); });  // added: called from the next raise
    });
    second = e.Subscribe([&] { order.push_back(2); });
    e.Raise();
    EXPECT_EQ(order, (std::vector<int>{1}));
    e.Raise();
    // The second raise removes an already removed token, which must do no harm, and adds another
    // handler that has to wait in turn, hence a single 3.
    EXPECT_EQ(order, (std::vector<int>{1, 1, 3}));
}

TEST(Event, ScopedSubscriptionEndsWithItsOwnerAndOutlivesTheEvent) {
    Subscription outer;
    int calls = 0;
    {
        Event<> e;
        {
            auto sub = e.SubscribeScoped([&] { ++calls; });
            e.Raise();
        }
        e.Raise();
        EXPECT_EQ(calls, 1);
        outer = e.SubscribeScoped([&] { ++calls; });
    }
    outer.Reset();  // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(outer.Active());
}

TEST(Math, NormalisingATinyVectorGivesZero) {
    EXPECT_EQ(Vec2(1e-6f, 0).Normalized(), Vec2::Zero());
    EXPECT_NEAR(Vec2(3, 4).Normalized().x, 0.6f, 1e-6);
}

TEST(Math, SmoothDampReachesTheTargetWithoutOvershoot) {
    // v carries the velocity from one call to the next, so it must live outside the loop; 600
    // steps are ten seconds against a smoothing time of 0.3.
    float v = 0, x = 0;
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3);
    Vec3 vel{};
    Vec3 p{};
    for (int i = 0; i < 600; ++i) p = Vector3::SmoothDamp(p, Vec3{5, -5, 0}, vel, 0.2f, 1.0f / 60);
    EXPECT_NEAR(p.x, 5.0f, 1e-3);
    EXPECT_NEAR(p.y, -5.0f, 1e-3);
}

TEST(Math, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // 9 + 3 would pass the target, so the result stops at 10; Lerp below likewise treats a factor
    // of 2 as 1.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-1.0f, 0.0f, 1.0f), 0);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_EQ(Mathf::SaturatingToInt(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::SaturatingToInt(NAN), 0);
    EXPECT_EQ(Mathf::SaturatingToInt(57.8), 57);
    // A tie goes to the even neighbour, so 2.5 gives 2, not 3.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    Color c;
    // The digits pair up as red, green, blue, alpha: 80 hex is 128, in both green and alpha.
    EXPECT_TRUE(ParseHtmlColor("#FF800080", c));
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(ParseHtmlColor("#GG0000", c));
}

TEST(Transform, WorldConversionsThroughRotatedAndScaledParents) {
    World world;
    auto& parent = world.CreateObject("p");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotationZ = 90;
    parent.transform().localScale = {2, 2, 1};
    auto& child = world.CreateObject("c", &parent);
    child.transform().localPosition = {1, 0, 0};
    // Scale, then rotate, then move: (1,0) becomes (2,0), then (0,2), then (10,2).
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    child.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
    // The inverse path: the world origin lies at (-10,0) from the parent, turning back by 90
    // degrees gives (0,10), and halving gives (0,5).
    EXPECT_NEAR(child.transform().localPosition.y, 5, 1e-5);
    EXPECT_NEAR(child.transform().right().x, 0, 1e-6);
    EXPECT_NEAR(child.transform().right().y, 1, 1e-6);

    // Re-parenting keeps the world position by default.
    auto& other = world.CreateObject("o");
    other.transform().localPosition = {-3, 4, 0};
    child.SetParent(&other);
    EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 0, 1e-5);
}

TEST(Transform, NegativeScaleFlipsThePointsButNotTheAxes) {
    World world;
    auto& fighter = world.CreateObject("f");
    fighter.transform().localScale = {-1, 1, 1};
    auto& hand = world.CreateObject("hand", &fighter);
    hand.transform().localPosition = {2, 1, 0};
    EXPECT_NEAR(hand.transform().position().x, -2, 1e-6);
    // The axis comes from rotation alone, while the hand's point is mirrored from 2 to -2.
    EXPECT_NEAR(fighter.transform().right().x, 1, 1e-6);
    EXPECT_NEAR(hand.transform().lossyScale().x, -1, 1e-6);
}
