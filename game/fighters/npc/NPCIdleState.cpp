/*
 * Leaves each next step from standing to the AI; without one the fighter stays idle.
 */
#include "game/fighters/npc/NPCIdleState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"

namespace game {

NPCIdleState::NPCIdleState(NpcControl& parent) : IdleState(parent), _npc(parent) {}

void NPCIdleState::CheckNextState() {
    if (_npc.aiControl != nullptr) _npc.aiControl->IdleStateThinking();
}

}  // namespace game
