/*
 * Walks in a direction the AI can change each frame, with speeds from the current power data once
 * LoadData has run.
 */
#include "game/fighters/npc/NPCMoveState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/NpcControl.h"

namespace game {

// Until the stats are loaded.
NPCMoveState::NPCMoveState(NpcControl& parent) : MoveState(parent), _npc(parent) { moveSpeed = {150, 100}; }

void NPCMoveState::LoadData() {
    const CharacterInfo& info = _npc.currentPowerData();
    moveSpeed = {info.getMoveSpeed_X_NPC(), info.getMoveSpeed_Y_NPC()};
}

void NPCMoveState::EnterState() {
    // Drawn once, so a walk that fails here never jumps.
    canJump = _npc.aiControl != nullptr && _npc.aiControl->Range(0, 2) == 1;
    // The first frame steps before the AI has looked: it already heads for the player.
    moveDirection = _npc.GetOpDirection();
    MoveState::EnterState();
}

bool NPCMoveState::WantsToJump() {
    const FighterMoveController2D* motion = _npc.moveHandler;
    const BaseCharacter* player = _npc.opponent();
    // No jump starts in the air or during the player's finishing move.
    if (!canJump || motion == nullptr || motion->isJump() || player == nullptr || player->isStrongSkill) return false;
    if (_npc.aiControl == nullptr || _npc.aiControl->GetOpDistance() < kJumpDistance) return false;
    // Drawn last, so a random number is used only when a jump is otherwise possible; a distance of
    // exactly 150 qualifies.
    return _npc.aiControl->Range(0, kJumpOdds) == 1;
}

void NPCMoveState::CheckNextState() {
    if (_npc.aiControl != nullptr) _npc.aiControl->MoveStateThinking();
}

}  // namespace game
