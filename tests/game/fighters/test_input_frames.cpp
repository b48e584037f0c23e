/*
 * Feeds button presses and axis values through the touch controls into the input reader and checks
 * which flags come out in each frame. Outside the tutorial a skill press needs the fight to be on,
 * its cool-down to be over and its lock to be open; in the tutorial the enabled controls decide
 * instead. A frame runs in a fixed order: press, step the world, read the input, release.
 * InputNote holds the locks, cool-downs and shown notes that the tests set up and inspect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "game/battle/InGameManager.h"
#include "game/battle/TutorialScene.h"
#include "game/fighters/InputManager.h"
#include "game/fighters/InputNote.h"

using namespace game;

namespace {

// The input reader over a real touch kit, stepped a frame at a time; each
// frame's flags are read where the player's fighter reads them.
struct InputFrames : ::testing::Test {
    // Declaration order matters: the scope needs the world and the controls are fetched from it,
    // and on destruction the scope ends before the world does.
    engine::World world;
    engine::World::Scope scope{world};
    engine::TouchControls& controls = world.Service<engine::TouchControls>();
    InputManager input;
    InputNote& note = InputNote::I();

    void SetUp() override {
        InGameManager::I().isFighting = true;
        input.unlockUltra = true;
        world.Step();  // the controls start: both cool-downs cleared
    }
    // Presses the buttons between frames; the next frame sees them go down.
    void Frame(std::initializer_list<const char*> taps = {}) {
        for (const char* b : taps) controls.PressButton(b);
        world.Step();
        input.UpdateInput(controls);
        // Releasing only after the read makes a tap last one frame; a button pressed outside Frame
        // stays held.
        for (const char* b : taps) controls.ReleaseButton(b);
    }
};

}  // namespace

TEST_F(InputFrames, TheDirectionIsNormalisedAndCentredStaysZero) {
    Frame();
    // A centred stick has length 0, so normalising it must not divide by that length.
    EXPECT_EQ(input.moveX, 0);
    EXPECT_EQ(input.moveY, 0);
    controls.SetAxis("Horizontal", 1);
    controls.SetAxis("Vertical", 1);
    Frame();
    EXPECT_NEAR(input.moveX, 0.7071f, 1e-3f);
    EXPECT_NEAR(input.moveY, 0.7071f, 1e-3f);
    controls.SetAxis("Horizontal", 0.3f);
    controls.SetAxis("Vertical", 0);
    Frame();
    EXPECT_FLOAT_EQ(input.moveX, 1) << "a partial push still gives a unit direction";
}

TEST_F(InputFrames, PressesLastOneFrameAndHoldsLastWhileHeld) {
    controls.PressButton("CHARGE");
    Frame({"ATK", "BLOCK"});
    EXPECT_TRUE(input.attack);
    EXPECT_TRUE(input.blockPress);
    EXPECT_TRUE(input.charge);
    Frame();
    EXPECT_FALSE(input.attack);
    EXPECT_FALSE(input.blockPress);
    EXPECT_TRUE(input.charge);
}

TEST_F(InputFrames, APressBeforeTheFightNeverActsInIt) {
    InGameManager::I().isFighting = false;
    Frame({"ATK", "KI"});
    EXPECT_FALSE(input.attack);
    EXPECT_FALSE(input.ki);
    InGameManager::I().isFighting = true;
    // The earlier press is not kept: starting the fight does not let it through a frame late.
    Frame();
    EXPECT_FALSE(input.attack);
    EXPECT_FALSE(input.ki);
}

TEST_F(InputFrames, ASkillPressDuringItsCoolDownSetsNothingAndShowsNoNote) {
    note.coolDownWavo.Active(4, true);
    Frame({"WAVO"});
    EXPECT_FALSE(input.wavo);
    EXPECT_TRUE(note.notes.empty());
    // The cool-down also runs in the frame of the refused press: 4 - 1/60 is about 3.983.
    EXPECT_NEAR(note.coolDownWavo.coolDown, 4 - 1.0f / 60, 1e-4f);
}

TEST_F(InputFrames, TwoLockedPressesInOneFrameShowOneNote) {
    note.lockKi.SetEnable(true);
    note.lockFlash.SetEnable(true);
    Frame({"KI", "TELEPORT"});
    EXPECT_FALSE(input.ki);
    EXPECT_FALSE(input.teleport);
    ASSERT_EQ(note.notes.size(), 1u);
}

TEST_F(InputFrames, ALockedUltimateInMidJumpShowsNoNote) {
    note.lockWavo.SetEnable(true);
    input.inJump = true;
    Frame({"WAVO"});
    EXPECT_FALSE(input.wavo);
    EXPECT_TRUE(note.notes.empty());
    input.inJump = false;
    Frame({"WAVO"});
    EXPECT_EQ(note.notes.size(), 1u);
}

TEST_F(InputFrames, UltraBelowTheLevelNeverActsAndSaysWhy) {
    input.unlockUltra = false;
    Frame({"ULTRA"});
    EXPECT_FALSE(input.ultra);
    ASSERT_EQ(note.notes.size(), 1u);
    input.unlockUltra = true;
    // The note from the first press is cleared so that the last check sees only what the second
    // one adds.
    note.notes.clear();
    Frame({"ULTRA"});
    EXPECT_TRUE(input.ultra);
    EXPECT_TRUE(note.notes.empty());
}

TEST_F(InputFrames, ACoolDownCountsDownToZeroAndClears) {
    note.coolDownUltra.Active(0.1f, true);
    EXPECT_TRUE(note.coolDownUltra.Enable());
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(note.coolDownUltra.Enable());
    // At 1/60 s a frame, 0.1 s is six frames. The checks fall after five and seven, since rounding
    // could leave a trace at the sixth, and the remainder must stop at 0 instead of going
    // negative.
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_FALSE(note.coolDownUltra.Enable());
    EXPECT_EQ(note.coolDownUltra.coolDown, 0);
}

TEST_F(InputFrames, InTheTutorialOnlyEnabledControlsAct) {
    TutorialScene::SetTutorial(true);
    // Attack works later in this test although no fight is on, so the enabled controls replace the
    // fight check.
    InGameManager::I().isFighting = false;
    note.lockKi.SetEnable(true);
    controls.SetAxis("Horizontal", 1);
    Frame({"ATK", "KI", "SCREEN_TAB"});
    EXPECT_FALSE(input.attack);
    EXPECT_EQ(input.moveX, 0);
    EXPECT_TRUE(input.screenTab) << "the screen tap always acts";
    TutorialScene::EnabledControls().attack = true;
    TutorialScene::EnabledControls().ki = true;
    TutorialScene::EnabledControls().move = true;
    Frame({"ATK", "KI"});
    EXPECT_TRUE(input.attack);
    EXPECT_TRUE(input.ki) << "no locks in the tutorial";
    EXPECT_FLOAT_EQ(input.moveX, 1);
    EXPECT_TRUE(note.notes.empty());
    note.coolDownWavo.Active(3, true);
    EXPECT_FALSE(note.coolDownWavo.Enable()) << "no cool-down starts in the tutorial";
}
