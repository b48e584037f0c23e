#include "game/battle/InputManager.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "game/battle/InGameManager.h"
#include "game/battle/InputNote.h"

namespace game {

void InputManager::UpdateInput() {
    auto* controls = engine::World::Current().FindService<engine::TouchControls>();
    if (controls != nullptr) UpdateInput(*controls);
}

void InputManager::UpdateInput(const engine::TouchControls& controls) {
    if (!InGameManager::I().isFighting) return;
    engine::Vec2 direction =
        engine::Vec2{controls.GetAxis("Horizontal"), controls.GetAxis("Vertical")}.Normalized();
    moveX = direction.x;
    moveY = direction.y;
    attack = controls.GetButtonDown("ATK");
    const InputNote& note = InputNote::I();
    ki = controls.GetButtonDown("KI") && !note.lockKi.Enable();
    wavo = controls.GetButtonDown("WAVO") && !note.lockWavo.Enable();
    ultra = controls.GetButtonDown("ULTRA") && !note.lockUltra.Enable() && unlockUltra;
    teleport = controls.GetButtonDown("TELEPORT") && !note.lockFlash.Enable();
    blockPress = controls.GetButtonDown("BLOCK");
    blockHold = controls.GetButton("BLOCK");
    charge = controls.GetButton("CHARGE");
    screenTab = controls.GetButtonDown("SCREEN_TAB");
}

}  // namespace game
