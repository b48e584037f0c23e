/*
 * Limits the teleport to moments when the player's canBeDashAtk is set, then lets the AI act
 * between changeTime and endTime.
 */
#include "game/fighters/npc/NPCDashState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"

namespace game {

NPCDashState::NPCDashState(NpcControl& parent) : DashState(parent), _npc(parent) {}

bool NPCDashState::CanEnterState() {
    const BaseCharacter* player = _npc.opponent();
    return player != nullptr && player->canBeDashAtk && DashState::CanEnterState();
}

void NPCDashState::CheckNextState() {
    AIControl* ai = _npc.aiControl;
    if (ai == nullptr) return;
    // Tested first, because a time past endTime would normally pass the changeTime test too.
    if (_runStateTime > stateData.endTime) {
        ai->EndCurrentTask();
    } else if (_runStateTime > stateData.changeTime) {
        ai->DashAtkThinging();
    }
}

}  // namespace game
