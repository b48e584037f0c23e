/*
 * Hands the AI the inherited isMaxKi flag every frame, so stopping is its choice, and colours the
 * transformation from the current power data.
 */
#include "game/fighters/npc/NPCChargeEnergyState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/NpcControl.h"

namespace game {

NPCChargeEnergyState::NPCChargeEnergyState(NpcControl& parent) : ChargeEnergyState(parent), _npc(parent) {}

engine::Color NPCChargeEnergyState::TransformColour() const { return _npc.currentPowerData().kiColor; }

void NPCChargeEnergyState::CheckNextState() {
    if (_npc.aiControl != nullptr) _npc.aiControl->ChargeEnergyStateThinking(isMaxKi);
}

}  // namespace game
