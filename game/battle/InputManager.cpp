/*
 * Turns the touch controls into the flags the player's fighter reads each frame. UpdateInput takes
 * one of three routes: the tutorial reads through its own switches, a fight that is absent, not
 * yet started or paused drops the presses, and a running fight is read in full. In that last case
 * a skill press must also pass the cool-downs and locks held by InputNote, and one refused by a
 * lock can put up a note.
 */
#include "game/battle/InputManager.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "game/battle/InGameManager.h"
#include "game/battle/InputNote.h"
#include "game/battle/TutorialScene.h"
#include "game/core/Localize.h"

namespace game {

void InputManager::UpdateInput() {
    auto* controls = engine::World::Current().FindService<engine::TouchControls>();
    // Without touch controls in the World nothing is refreshed, and every flag keeps its last
    // value.
    if (controls != nullptr) UpdateInput(*controls);
}

// Drops only the one-frame presses. Movement, the held block and the charge keep their last
// values.
void InputManager::ClearPresses() {
    attack = false;
    blockPress = false;
    ki = false;
    wavo = false;
    ultra = false;
    teleport = false;
    screenTab = false;
}

void InputManager::UpdateInput(const engine::TouchControls& controls) {
    // Tested first, so the tutorial reads its controls even while isFighting is false or the fight
    // is paused.
    if (TutorialScene::isTutorial()) {
        ReadTutorial(controls);
        return;
    }
    if (!InGameManager::Exists() || !InGameManager::I().isFighting || InGameManager::I().pause) {
        ClearPresses();
        return;
    }
    ReadFight(controls);
}

void InputManager::ReadFight(const engine::TouchControls& controls) {
    InputNote& note = InputNote::I();
    const float dt = engine::World::Current().deltaTime();
    // Advanced only here, so cool-downs stand still during the opening and in a pause.
    note.coolDownWavo.OnUpdate(dt);
    note.coolDownUltra.OnUpdate(dt);
    // Only the direction counts, not how far the stick is pushed: axes of (0.3, 0.4) become (0.6,
    // 0.8).
    const engine::Vec2 direction =
        engine::Vec2{controls.GetAxis("Horizontal"), controls.GetAxis("Vertical")}.Normalized();
    moveX = direction.x;
    moveY = direction.y;
    attack = controls.GetButtonDown("ATK");
    const bool k = controls.GetButtonDown("KI");
    // A press during the cool-down is dropped here, before the locks are looked at, so it gives
    // neither a move nor a note.
    const bool w = controls.GetButtonDown("WAVO") && !note.coolDownWavo.Enable();
    const bool u = controls.GetButtonDown("ULTRA") && !note.coolDownUltra.Enable();
    const bool t = controls.GetButtonDown("TELEPORT");
    ki = k && !note.lockKi.Enable();
    wavo = w && !note.lockWavo.Enable();
    ultra = u && !note.lockUltra.Enable() && unlockUltra;
    teleport = t && !note.lockFlash.Enable();
    blockPress = controls.GetButtonDown("BLOCK");
    blockHold = controls.GetButton("BLOCK");
    charge = controls.GetButton("CHARGE");
    screenTab = controls.GetButtonDown("SCREEN_TAB");
    // At most one note about KI a frame, for the first press that wanted more.
    const bool notEnoughKi = (k && note.lockKi.Enable()) || (w && note.lockWavo.Enable() && !inJump) ||
                             (t && note.lockFlash.Enable()) ||
                             (u && note.lockUltra.Enable() && unlockUltra && !inJump);
    // In mid-air a locked wavo or ultra stays silent, while a locked ki or teleport still gets its
    // note.
    if (notEnoughKi) note.ShowNoti(Localize("Other.NotEnoughKI"));
    // The KI test leaves out an ultra not yet unlocked, so one ultra press never brings up both
    // notes.
    if (u && !unlockUltra) note.ShowNoti(Localize("Other.RequireLevel10"));
}

void InputManager::ReadTutorial(const engine::TouchControls& controls) {
    const TutorialScene::Controls& enabled = TutorialScene::EnabledControls();
    // With movement switched off the last direction is kept; normalising it again below leaves it
    // the same.
    if (enabled.move) {
        moveX = controls.GetAxis("Horizontal");
        moveY = controls.GetAxis("Vertical");
    }
    const engine::Vec2 direction = engine::Vec2{moveX, moveY}.Normalized();
    moveX = direction.x;
    moveY = direction.y;
    attack = enabled.attack && controls.GetButtonDown("ATK");
    ki = enabled.ki && controls.GetButtonDown("KI");
    wavo = enabled.wavo && controls.GetButtonDown("WAVO");
    teleport = enabled.teleport && controls.GetButtonDown("TELEPORT");
    blockPress = enabled.block && controls.GetButtonDown("BLOCK");
    blockHold = enabled.block && controls.GetButton("BLOCK");
    charge = enabled.charge && controls.GetButton("CHARGE");
    ultra = enabled.ultra && controls.GetButtonDown("ULTRA");
    screenTab = controls.GetButtonDown("SCREEN_TAB");
}

}  // namespace game
