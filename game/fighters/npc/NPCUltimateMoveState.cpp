/*
 * Feeds the ultimate move data of the fighter's current power into the shared finishing-move base.
 */
#include "game/fighters/npc/NPCUltimateMoveState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/fighters/NpcControl.h"

namespace game {

NPCUltimateMoveState::NPCUltimateMoveState(NpcControl& parent) : UltimateMoveStateBase(StateID::UltimateMoveStateID, parent, false, false) {}

void NPCUltimateMoveState::LoadData() {
    // The values are copied into this state before Load receives them.
    stateData = fighter_.currentPowerData().ultimateMoveData;
    Load(stateData);
}

}  // namespace game
