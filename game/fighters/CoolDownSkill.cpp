/*
 * Counts a skill button's wait down and draws it; Active sets or clears the whole state, and
 * OnUpdate returns to it when the time is up.
 */
#include "game/fighters/CoolDownSkill.h"

#include "engine/core/GameObject.h"
#include "engine/serial/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"

namespace game {

void CoolDownSkill::Active(float seconds, bool on) {
    if (GameState::isTutorial()) return;
    enable = on;
    coolDown = seconds;
    time = seconds;
    if (objCoolDown != nullptr) objCoolDown->SetActive(on);
    if (imgCoolDown != nullptr) imgCoolDown->SetFillAmount(on ? 1.0f : 0.0f);
    if (txtCoolDown != nullptr) txtCoolDown->text = engine::Format("{0}", seconds);
}

void CoolDownSkill::OnUpdate(float deltaTime) {
    if (!enable) return;
    coolDown -= deltaTime;
    if (txtCoolDown != nullptr) txtCoolDown->text = engine::Format("{0,1:0.0}", coolDown);
    // The dial shows the share still left: 2 of 8 seconds gives 0.25.
    if (imgCoolDown != nullptr) imgCoolDown->SetFillAmount(time > 0 ? coolDown / time : 0.0f);
    if (coolDown <= 0) Active(0, false);
}

}  // namespace game
