/*
 * Runs and jumps a fighter from the steering and jump wish its side supplies. Each frame eases the
 * sideways speed, follows the jump through rise, fall and landing, moves the controller and then
 * updates the facing. The isJump and isDown flags remember which jump animation was started, so
 * each is requested once per phase.
 */
#include "game/fighters/MoveState.h"

#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void MoveState::EnterState() {
    // A walk entered in mid-air (after a blow or a block there) still owes
    // its landing: it keeps following the jump the controller is in.
    const FighterMoveController2D* motion = _parent.moveHandler;
    isJump = motion != nullptr && motion->isJump();
    isDown = isJump && motion->jumpForce() < 0;
    _parent.PlayAnimation(!isJump ? "run" : isDown ? "Jump_Down_1_1" : "Jump_Up_1_1");
}

void MoveState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    FighterMoveController2D* motion = _parent.moveHandler;
    const engine::Vec2 steering = Steering();
    // Closes a share of the gap to the target speed: at 60 frames a second and a factor of 20,
    // about a third of it per frame.
    _velocity.x = engine::Mathf::Lerp(_velocity.x, steering.x * moveSpeed.x, dt * smoothedMovementFactor);
    if (WantsToJump()) {
        isDown = false;
        // No null test is needed as long as WantsToJump keeps its contract of refusing without a
        // controller.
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
        // Landing needs both signs, so a jump whose force still points up is not taken for a
        // landing.
        if (!motion->isJump() && motion->jumpForce() <= 0) {
            isJump = false;
            _parent.PlayAnimation("Jump_Down_1");
            if (_parent.animator != nullptr) _parent.animator->Add("run");
        }
    }
    _velocity.y = 0;
    if (motion != nullptr) {
        motion->move(_velocity * dt);
        // The speed the controller reports back is where the next frame's easing starts; its y is
        // dropped before the next move.
        _velocity = motion->velocity;
    }
    _parent.UpdateFacingEnemy(steering);
    if (isJump) return;
    if (timeSpamFX >= 0) timeSpamFX -= dt;
    const bool grounded = motion == nullptr || !motion->isJump();
    if (grounded && timeSpamFX < 0) {
        if (_parent.effectSpam != nullptr) _parent.effectSpam->SpawnSmokeFX();
        timeSpamFX = kSmokeInterval;
    }
}

}  // namespace game
