/*
 * Alternates the firing hand for each repeated KI shot and, once the shot has run past its end
 * time, leaves the next decision to the AI.
 */
#include "game/fighters/npc/NPCNormalMoveState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"

namespace game {

NPCNormalMoveState::NPCNormalMoveState(NpcControl& parent) : NormalMoveState(parent), _npc(parent) {}

void NPCNormalMoveState::ResetMove() {
    isLeftHand = !isLeftHand;
    Fire(isLeftHand ? "Normal_Skill_0" : "Normal_Skill_1");
}

void NPCNormalMoveState::CheckNextState() {
    // Without an AI nothing here ends the state.
    if (_runStateTime > stateData.endTime && _npc.aiControl != nullptr) _npc.aiControl->NormalMoveThinging();
}

}  // namespace game
