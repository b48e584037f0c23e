/*
 * Ends the counter by one of two clocks: counterTime once counterActive is set, endTime while it
 * is not.
 */
#include "game/fighters/player/PlayerCounterState.h"

#include "game/fighters/PlayerControl.h"

namespace game {

PlayerCounterState::PlayerCounterState(PlayerControl& parent) : CounterState(parent), _player(parent) {}

void PlayerCounterState::CheckNextState() {
    if (counterActive) {
        if (_runStateTime > stateData.counterTime) _player.ChangeState(_player.idleState.get());
        // Keeps endTime from cutting a triggered counter short.
        return;
    }
    if (_runStateTime > stateData.endTime) {
        // A fighter without a guard state goes to idle.
        const bool hold = _player.inputCtr.blockHold && _player.blockState;
        _player.ChangeState(hold ? _player.blockState.get() : _player.idleState.get());
    }
}

}  // namespace game
