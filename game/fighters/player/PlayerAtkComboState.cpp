/*
 * Decides where a combo step of the player leads, by comparing the running time with two limits:
 * changeTime opens the follow-ups and endTime closes the step.
 */
#include "game/fighters/player/PlayerAtkComboState.h"

#include "game/fighters/PlayerControl.h"

namespace game {

PlayerAtkComboState::PlayerAtkComboState(PlayerControl& parent, int comboIndex)
    : AtkComboState(parent, comboIndex), _player(parent) {}

void PlayerAtkComboState::CheckNextState() {
    const InputManager& in = _player.inputCtr;
    // Tested first, so an attack press seen only after endTime no longer chains.
    if (_runStateTime > stateData.endTime) {
        const bool moving = in.moveX != 0 || in.moveY != 0;
        _player.ChangeState(moving ? _player.moveState.get() : _player.idleState.get());
        return;
    }
    if (_runStateTime <= stateData.changeTime) return;
    // Step n leads only to step n + 1; the return keeps block, charge and skills for the last
    // step.
    if (_comboIndex < kLastStep) {
        if (in.attack) _player.ChangeState(_player.atkComboState[static_cast<std::size_t>(_comboIndex + 1)].get());
        return;
    }
    if (in.blockHold && _player.blockState) {
        _player.ChangeState(_player.blockState.get());
        return;
    }
    if (in.charge && _player.chargeEnergyState) {
        _player.ChangeState(_player.chargeEnergyState.get());
        return;
    }
    (void)_player.TrySkillGroup();
}

}  // namespace game
