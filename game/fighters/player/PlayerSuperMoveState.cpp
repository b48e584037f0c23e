/*
 * Returns the player to idle after the strong attack.
 */
#include "game/fighters/player/PlayerSuperMoveState.h"

#include "game/fighters/PlayerControl.h"

namespace game {

PlayerSuperMoveState::PlayerSuperMoveState(PlayerControl& parent) : SuperMoveState(parent) {}

void PlayerSuperMoveState::CheckNextState() {
    // Chosen afresh on each check, so a hit that lands midway switches the limit to endAtkTime.
    const float end = _isHitOP ? stateData.endAtkTime : stateData.endMoveTime;
    if (_runStateTime > end) _parent.ChangeState(_parent.idleState.get());
}

}  // namespace game
