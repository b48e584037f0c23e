/*
 * Ends the teleport attack in idle, or restarts it before its end time.
 */
#include "game/fighters/player/PlayerDashState.h"

#include "game/fighters/PlayerControl.h"

namespace game {

PlayerDashState::PlayerDashState(PlayerControl& parent) : DashState(parent), _player(parent) {}

void PlayerDashState::CheckNextState() {
    if (_runStateTime > stateData.endTime) {
        _player.ChangeState(_player.idleState.get());
        return;
    }
    // EnterState is called directly, not through ChangeState, so CanEnterState has to be asked
    // here.
    if (_player.inputCtr.teleport && CanEnterState()) EnterState();
}

}  // namespace game
