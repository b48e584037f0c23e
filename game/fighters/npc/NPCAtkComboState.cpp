/*
 * Adds the AI's turn to a combo step: after changeTime it is consulted with the hit results, and
 * after endTime the step falls back to idle.
 */
#include "game/fighters/npc/NPCAtkComboState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"

namespace game {

NPCAtkComboState::NPCAtkComboState(NpcControl& parent, int comboIndex)
    : AtkComboState(parent, comboIndex), _npc(parent) {}

void NPCAtkComboState::EnterState() {
    // Cleared on entry so a reused state consults the AI again.
    isAiThinking = false;
    AtkComboState::EnterState();
}

void NPCAtkComboState::CheckNextState() {
    if (_runStateTime > stateData.endTime) {
        _npc.ChangeState(_npc.idleState.get());
        return;
    }
    if (_runStateTime > stateData.changeTime && !isAiThinking) {
        isAiThinking = true;
        if (_npc.aiControl != nullptr) _npc.aiControl->AtkComboThinking(_comboIndex, _isHitOP, _isHitBlock);
    }
}

}  // namespace game
