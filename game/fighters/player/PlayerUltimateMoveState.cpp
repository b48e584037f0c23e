/*
 * Feeds the ultimate move data of the player's current power into the shared finishing-move base.
 */
#include "game/fighters/player/PlayerUltimateMoveState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/fighters/PlayerControl.h"

namespace game {

PlayerUltimateMoveState::PlayerUltimateMoveState(PlayerControl& parent) : UltimateMoveStateBase(StateID::UltimateMoveStateID, parent, true, false) {}

void PlayerUltimateMoveState::LoadData() {
    // Copied into this state first; Load is then given that copy.
    stateData = fighter_.currentPowerData().ultimateMoveData;
    Load(stateData);
}

}  // namespace game
