#include "game/fighters/npc/NPCIdleState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"

namespace game {

void NPCIdleState::EnterState() { _parent.PlayAnimation(_parent.currentPowerData().animIdle); }

void NPCIdleState::ExcuseState() { _parent.UpdateFacingEnemy(); }

void NPCIdleState::CheckNextState() {
    if (_parent.aiControl != nullptr) _parent.aiControl->IdleStateThinking();
}

}  // namespace game
