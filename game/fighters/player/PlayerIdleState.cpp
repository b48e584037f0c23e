#include "game/fighters/player/PlayerIdleState.h"

#include "game/fighters/PlayerControl.h"

namespace game {

void PlayerIdleState::EnterState() { _parent.PlayAnimation(_parent.currentPowerData().animIdle); }

void PlayerIdleState::ExcuseState() { _parent.UpdateFacingEnemy(); }

void PlayerIdleState::CheckNextState() {
    const InputManager& in = _parent.inputCtr;
    auto go = [this](BasicState* next) {
        if (next == nullptr) return false;
        _parent.ChangeState(next);
        return true;
    };
    if (in.blockHold && go(_parent.blockState.get())) return;
    if (in.charge && go(_parent.chargeEnergyState.get())) return;
    if (in.ki) {
        // A refused KI skill ends the tests for this frame.
        if (_parent.CanEnter(_parent.normalMoveState.get())) go(_parent.normalMoveState.get());
        return;
    }
    if (in.wavo && _parent.CanEnter(_parent.ultimateMoveState.get()) && go(_parent.ultimateMoveState.get())) return;
    if (in.ultra && _parent.CanEnter(_parent.ultraMoveState.get()) && go(_parent.ultraMoveState.get())) return;
    if (in.attack && go(_parent.atkComboState[0].get())) return;
    if ((in.moveX != 0 || in.moveY != 0) && go(_parent.moveState.get())) return;
    if (in.teleport && _parent.CanEnter(_parent.dashState.get())) go(_parent.dashState.get());
}

}  // namespace game
