/*
 * Feeds the ultra move data of the player's current power into the shared finishing-move base.
 */
#include "game/fighters/player/PlayerUltraMoveState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/fighters/PlayerControl.h"

namespace game {

PlayerUltraMoveState::PlayerUltraMoveState(PlayerControl& parent) : UltimateMoveStateBase(StateID::UlTraMoveStateID, parent, true, true) {}

void PlayerUltraMoveState::LoadData() {
    // The copy must be filled before Load receives it.
    stateData = fighter_.currentPowerData().ultraMoveData;
    Load(stateData);
}

}  // namespace game
