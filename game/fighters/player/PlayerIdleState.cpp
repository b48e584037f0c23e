/*
 * Turns the controls into a state change while standing: shared inputs first, then movement, then
 * teleport.
 */
#include "game/fighters/player/PlayerIdleState.h"

#include "game/fighters/PlayerControl.h"

namespace game {

PlayerIdleState::PlayerIdleState(PlayerControl& parent) : IdleState(parent), _player(parent) {}

void PlayerIdleState::CheckNextState() {
    const InputManager& in = _player.inputCtr;
    if (_player.TrySharedInputs()) return;
    // Direction wins over teleport here; with both pressed, the move state gets to test teleport
    // on a later check.
    if ((in.moveX != 0 || in.moveY != 0) && _player.moveState) {
        _player.ChangeState(_player.moveState.get());
        return;
    }
    if (in.teleport && _player.CanEnter(_player.dashState.get())) _player.ChangeState(_player.dashState.get());
}

}  // namespace game
