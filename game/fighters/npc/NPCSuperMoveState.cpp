/*
 * Chooses which of two end times applies by whether the push has hit, then hands control back to
 * the AI.
 */
#include "game/fighters/npc/NPCSuperMoveState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"

namespace game {

NPCSuperMoveState::NPCSuperMoveState(NpcControl& parent) : SuperMoveState(parent), _npc(parent) {}

void NPCSuperMoveState::CheckNextState() {
    AIControl* ai = _npc.aiControl;
    // With no AI attached, nothing here ends the state.
    if (ai == nullptr) return;
    if (_isHitOP) {
        if (_runStateTime > stateData.endAtkTime) ai->StrongAtkThinging();
    } else if (_runStateTime > stateData.endMoveTime) {
        ai->EndCurrentTask();
    }
}

}  // namespace game
