/*
 * Returns the player to idle once the KI skill has run past endTime; no control is read here to
 * cut it short.
 */
#include "game/fighters/player/PlayerNormalMoveState.h"

#include "game/fighters/PlayerControl.h"

namespace game {

PlayerNormalMoveState::PlayerNormalMoveState(PlayerControl& parent) : NormalMoveState(parent) {}

void PlayerNormalMoveState::CheckNextState() {
    if (_runStateTime > stateData.endTime) _parent.ChangeState(_parent.idleState.get());
}

}  // namespace game
