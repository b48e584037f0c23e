/*
 * Supplies the running state with the player's speed, steering and jump wish, and picks the state
 * that follows. Horizontal input steers, while vertical input is read for jumping.
 */
#include "game/fighters/player/PlayerMoveState.h"

#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/PlayerControl.h"

namespace game {

PlayerMoveState::PlayerMoveState(PlayerControl& parent) : MoveState(parent), _player(parent) {}

void PlayerMoveState::LoadData() {
    const CharacterInfo& info = _player.currentPowerData();
    // Both speeds depend on the fighter's level, so they are computed at load time.
    moveSpeed = {info.getMoveSpeed_X(_player.Level), info.getMoveSpeed_Y(_player.Level)};
}

void PlayerMoveState::EnterState() {
    // Set before the base entry runs, so that it starts from this velocity; without a move handler
    // that is zero.
    _velocity = _player.moveHandler != nullptr ? _player.moveHandler->velocity : engine::Vec2{};
    MoveState::EnterState();
}

engine::Vec2 PlayerMoveState::Steering() const { return {_player.inputCtr.moveX, 0}; }

bool PlayerMoveState::WantsToJump() {
    const FighterMoveController2D* motion = _player.moveHandler;
    // A push of 0.5 does not jump, 0.7 does, unless a jump is already under way.
    return _player.inputCtr.moveY > 0.6f && motion != nullptr && !motion->isJump();
}

void PlayerMoveState::CheckNextState() {
    const InputManager& in = _player.inputCtr;
    if (_player.TrySharedInputs()) return;
    if (in.teleport) {
        // A refused teleport ends the tests for this frame.
        if (_player.CanEnter(_player.dashState.get())) _player.ChangeState(_player.dashState.get());
        return;
    }
    if (in.moveX == 0 && in.moveY == 0) _player.ChangeState(_player.idleState.get());
}

}  // namespace game
