#include "game/fighters/player/PlayerIdleState.h"

#include "game/fighters/PlayerControl.h"

namespace game {

void PlayerIdleState::EnterState() { _parent.PlayAnimation(_parent.currentPowerData().animIdle); }

void PlayerIdleState::ExcuseState() { _parent.UpdateFacingEnemy(); }

void PlayerIdleState::CheckNextState() {
    const InputManager& in = _parent.inputCtr;
    if (_parent.TrySharedInputs()) return;
    if ((in.moveX != 0 || in.moveY != 0) && _parent.moveState) {
        _parent.ChangeState(_parent.moveState.get());
        return;
    }
    if (in.teleport && _parent.CanEnter(_parent.dashState.get())) _parent.ChangeState(_parent.dashState.get());
}

}  // namespace game
