/*
 * Small separate helpers are tested here: a search by name through a transform tree, a cached
 * transform, a component that starts the social network and reports activation, and one that gives
 * its object a canvas. Each test builds its own world, attaches the component and steps the world
 * to let it start. The social network tests differ in when the service becomes ready: on demand,
 * during the first step, or after the component has gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalSocialNetwork.h"
#include "engine/platform/ScriptedSocialNetwork.h"
#include "engine/ui/Canvas.h"
#include "game/core/AExtentionMethod.h"
#include "game/core/CachedComponent.h"
#include "game/core/DontDestroyOnLoad.h"
#include "game/core/Test.h"

using game::AFramework::AExtentionMethod;

namespace {

// Children are searched in the order they are created, so the order of these calls matters to the
// search test.
engine::GameObject& Child(engine::World& world, const char* name, engine::GameObject& parent) {
    return world.CreateObject(name, &parent);
}

}  // namespace

TEST(FindDeepChild, SearchesEachChildsSubtreeBeforeTheNextChild) {
    engine::World world;
    auto& root = world.CreateObject("Root");
    auto& a = Child(world, "A", root);
    auto& grandchild = Child(world, "Target", Child(world, "A1", a));
    auto& laterChild = Child(world, "Target", root);
    // The innermost call runs first, giving the chain B, Deep, Only under the root, after A and
    // the second Target.
    auto& only = Child(world, "Only", Child(world, "Deep", Child(world, "B", root)));

    // Two objects share the name. The search goes down through A and A1 and finds the deeper one
    // before it looks at the root's own child called Target; a level by level search would return
    // the other.
    EXPECT_EQ(AExtentionMethod::FindDeepChild(root.transform(), "Target"), &grandchild.transform());
    EXPECT_NE(AExtentionMethod::FindDeepChild(root.transform(), "Target"), &laterChild.transform());
    EXPECT_EQ(AExtentionMethod::FindDeepChild(root.transform(), "Only"), &only.transform());
    EXPECT_EQ(AExtentionMethod::FindDeepChild(root.transform(), "A"), &a.transform());
    EXPECT_EQ(AExtentionMethod::FindDeepChild(root.transform(), "Root"), nullptr);  // never the parent itself
    EXPECT_EQ(AExtentionMethod::FindDeepChild(root.transform(), "Nothing"), nullptr);
}

TEST(CachedComponent, GivesItsOwnTransformEveryTime) {
    engine::World world;
    auto& object = world.CreateObject("Dialog");
    auto& cached = object.AddComponent<game::CachedComponent>();
    EXPECT_EQ(&cached.transform_(), &object.transform());
    EXPECT_EQ(&cached.transform_(), &cached.transform_());
}

TEST(KeepAlive, StartsTheSocialNetworkAndReportsActivationOnceItIsReady) {
    engine::World world;
    // The scripted service has to be in place before the first step, when the component looks for
    // one. It holds back its answer until CompleteInit is called.
    auto& social = world.SetService<engine::SocialNetwork>(std::make_unique<engine::ScriptedSocialNetwork>());
    auto& network = static_cast<engine::ScriptedSocialNetwork&>(social);
    auto& keeper = world.CreateObject("AFramework").AddComponent<game::AFramework::DontDestroyOnLoad>();
    world.Step();
    EXPECT_EQ(network.initCalls(), 1);
    EXPECT_EQ(network.activations(), 0);  // not before the service is ready
    EXPECT_FALSE(keeper.Activated());
    engine::LogCapture log;
    // The ready callback runs inside this call, so the activation is visible with no further step.
    network.CompleteInit();
    EXPECT_EQ(network.activations(), 1);
    EXPECT_TRUE(keeper.Activated());
    EXPECT_TRUE(log.Contains("activation was reported"));
    world.StepFrames(3);
    EXPECT_EQ(network.initCalls(), 1);  // started once
}

TEST(KeepAlive, OnTheDesktopTheLocalStandInLogsTheActivation) {
    engine::World world;
    engine::LogCapture log;
    auto& keeper = world.CreateObject("AFramework").AddComponent<game::AFramework::DontDestroyOnLoad>();
    // No service was set, so the world's local one is used; it becomes ready within this same
    // step, which is why activation needs no extra call.
    world.Step();
    EXPECT_TRUE(keeper.Activated());
    EXPECT_TRUE(log.Contains("[Social] application activated"));
    // The cast gives null for any other implementation, and the assertion then stops the test
    // before the pointer is used.
    auto* local = dynamic_cast<engine::LocalSocialNetwork*>(world.FindService<engine::SocialNetwork>());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->activations(), 1);
}

TEST(KeepAlive, AServiceThatFinishesAfterTheObjectIsGoneIsHarmless) {
    engine::World world;
    auto& social = world.SetService<engine::SocialNetwork>(std::make_unique<engine::ScriptedSocialNetwork>());
    auto& object = world.CreateObject("AFramework");
    object.AddComponent<game::AFramework::DontDestroyOnLoad>();
    world.Step();
    world.Destroy(object);
    // This step lets the destruction go through, so that the service's late answer meets a
    // component that no longer exists.
    world.Step();
    static_cast<engine::ScriptedSocialNetwork&>(social).CompleteInit();
    // The initialisation had been requested while the component was alive, but its callback must
    // not report an activation on its behalf.
    EXPECT_EQ(static_cast<engine::ScriptedSocialNetwork&>(social).activations(), 0);
}

TEST(SortingLift, GivesItsObjectACanvasOfItsOwnAtOrderTwo) {
    engine::World world;
    auto& object = world.CreateObject("Badge");
    object.AddComponent<game::Test>();
    // The object is created without a canvas; the component has added it by the end of this step.
    world.Step();
    auto* canvas = object.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 2);
}
