// An on-screen button rests see-through over the fight and shows fully
// while a pointer holds it; the kit's button follows the pointer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/CanvasGroup.h"

TEST(OnScreenButton, RestsAtItsAlphaAndIsOpaqueWhileHeld) {
    engine::World world;
    engine::World::Scope scope(world);
    engine::GameObject& object = world.CreateObject("BtnAtk");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& button = object.AddComponent<engine::OnScreenButton>();
    button.button = "ATK";
    button.restAlpha = 0.5f;
    world.Step();
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    button.OnPointerDown({});
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(world.Service<engine::TouchControls>().GetButton("ATK"));
    button.OnPointerUp({});
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FALSE(world.Service<engine::TouchControls>().GetButton("ATK"));
}
