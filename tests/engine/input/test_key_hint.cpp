// A control's key shows on it once the keyboard is in use, and goes when a
// touch or a gamepad takes over; scripted input changes nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/KeyHint.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Text.h"

TEST(KeyHint, ShowsTheKeyWhileTheKeyboardIsInUse) {
    engine::World world;
    engine::World::Scope scope(world);
    engine::GameObject& label = world.CreateObject("Key");
    auto& text = label.AddComponent<engine::Text>();
    text.text = "J";
    label.AddComponent<engine::KeyHint>();
    auto& controls = world.Service<engine::TouchControls>();
    world.Step();
    EXPECT_FALSE(text.enabled()) << "nothing pressed yet";
    controls.PressButton("ATK", engine::InputSource::Script);
    world.Step();
    EXPECT_FALSE(text.enabled()) << "a script is no keyboard";
    controls.PressButton("ATK", engine::InputSource::Keyboard);
    world.Step();
    EXPECT_TRUE(text.enabled());
    controls.SetAxis("Horizontal", 1, engine::InputSource::OnScreen);
    world.Step();
    EXPECT_FALSE(text.enabled()) << "the touch controls took over";
    controls.SetAxis("Horizontal", -1, engine::InputSource::Keyboard);
    world.Step();
    EXPECT_TRUE(text.enabled());
    controls.PressButton("ATK", engine::InputSource::Gamepad);
    world.Step();
    EXPECT_FALSE(text.enabled());
}
