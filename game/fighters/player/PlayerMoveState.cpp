#include "game/fighters/player/PlayerMoveState.h"

#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/PlayerControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void PlayerMoveState::LoadData() {
    const CharacterInfo& info = _parent.currentPowerData();
    moveSpeed = {info.getMoveSpeed_X(_parent.Level), info.getMoveSpeed_Y(_parent.Level)};
}

void PlayerMoveState::EnterState() {
    _velocity = _parent.moveHandler != nullptr ? _parent.moveHandler->velocity : engine::Vec2{};
    isJump = false;
    isDown = false;
    _parent.PlayAnimation("run");
}

void PlayerMoveState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    const InputManager& in = _parent.inputCtr;
    FighterMoveController2D* motion = _parent.moveHandler;
    _velocity.x = engine::Mathf::Lerp(_velocity.x, in.moveX * moveSpeed.x, dt * smoothedMovementFactor);
    const bool airborne = motion != nullptr && motion->isJump();
    if (in.moveY > 0.6f && !airborne && motion != nullptr) {
        isDown = false;
        motion->SetJump(true);
        isJump = true;
        _parent.PlayAnimation("Jump_Up_1");
        if (_parent.animator != nullptr) _parent.animator->Add("Jump_Up_1_1");
    }
    if (isJump && motion != nullptr) {
        if (!isDown && motion->jumpForce() < 0) {
            isDown = true;
            _parent.PlayAnimation("Jump_Down_1_1");
        }
        if (!motion->isJump() && motion->jumpForce() <= 0) {
            isJump = false;
            _parent.PlayAnimation("Jump_Down_1");
            if (_parent.animator != nullptr) _parent.animator->Add("run");
        }
    }
    _velocity.y = 0;
    if (motion != nullptr) {
        motion->move(_velocity * dt);
        _velocity = motion->velocity;
    }
    _parent.UpdateFacingEnemy(engine::Vec2{in.moveX, 0});
    if (!isJump) {
        if (timeSpamFX >= 0) timeSpamFX -= dt;
        const bool grounded = motion == nullptr || !motion->isJump();
        if (grounded && timeSpamFX < 0) {
            if (_parent.effectSpam != nullptr) _parent.effectSpam->SpawnSmokeFX();
            timeSpamFX = kSmokeInterval;
        }
    }
}

void PlayerMoveState::CheckNextState() {
    const InputManager& in = _parent.inputCtr;
    if (_parent.TrySharedInputs()) return;
    if (in.teleport) {
        // A refused teleport ends the tests for this frame.
        if (_parent.CanEnter(_parent.dashState.get())) _parent.ChangeState(_parent.dashState.get());
        return;
    }
    if (in.moveX == 0 && in.moveY == 0) _parent.ChangeState(_parent.idleState.get());
}

}  // namespace game
