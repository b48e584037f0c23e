/*
 * Returns to idle on the first check that finds blockHold released; no minimum guard time is
 * applied here.
 */
#include "game/fighters/player/PlayerBlockState.h"

#include "game/fighters/PlayerControl.h"

namespace game {

PlayerBlockState::PlayerBlockState(PlayerControl& parent) : BlockState(parent), _player(parent) {}

void PlayerBlockState::CheckNextState() {
    if (!_player.inputCtr.blockHold) _player.ChangeState(_player.idleState.get());
}

}  // namespace game
