/*
 * Carries a struck fighter away from its opponent, frame by frame, until the blow's move time is
 * over. Entry and restart both go through Launch, which takes the speed from hitData and zeroes
 * the clock, so hitData must hold the new blow before either. ExcuseState spends that speed, and
 * the choice of what follows is left to the inherited CheckNextState, which reads the same clock.
 */
#include "game/fighters/HitHardState.h"

#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void HitHardState::Launch() {
    _parent.ForceFacingEnemy();
    _parent.PlayAnimation(AnimationIndex::HIT_HARD);
    StateHelpers::TrailOn(_parent);
    _runStateTime = 0;
    _hitSpeed = hitData.pushForce;
    hitDirection = StateHelpers::AwayFromOpponent(_parent);
}

void HitHardState::EnterState() {
    _parent.DropPendingAction();
    _parent.canBeDashAtk = true;
    Launch();
}

void HitHardState::ReloadState(const ReloadStateParam* param) {
    (void)param;
    _parent.DropPendingAction();
    Launch();
    _parent.UpdateFacingEnemy();
}

void HitHardState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    FighterMoveController2D* motion = _parent.moveHandler;
    if (_runStateTime < hitData.moveTime) {
        if (motion != nullptr) {
            if (motion->hitWall()) {
                // Rebound only when the push still goes into the wall it touches.
                const bool intoLeft = motion->collisionState.left && hitDirection.x < 0;
                const bool intoRight = motion->collisionState.right && hitDirection.x > 0;
                if (intoLeft || intoRight) hitDirection.x = -hitDirection.x;
            }
            // Flips only a rising push, so a fighter still touching the sky on the next frame is
            // not sent up again.
            if (motion->hitSky() && hitDirection.y > 0) hitDirection.y = -hitDirection.y;
            // Landing ends the sideways slide for good: a zero x also keeps the wall test above
            // from turning it again.
            if (motion->becameGroundedThisFrame()) {
                hitDirection.x = 0;
                _parent.PlayAnimation(AnimationIndex::DEAD);
                _parent.UpdateFacingEnemy();
                _parent.canBeDashAtk = false;
                _parent.PlaySound(SoundIndex::GROUND_SMASH);
            }
            motion->move(hitDirection * _hitSpeed * dt);
        }
        _hitSpeed = StateHelpers::Decay(_hitSpeed, hitData.friction, dt);
    } else {
        StateHelpers::TrailOff(_parent);
    }
    _runStateTime += dt;
}

// Covers a flight that ends before landing, when the flag and the trail are still on.
void HitHardState::ExitState() {
    _parent.canBeDashAtk = false;
    StateHelpers::TrailOff(_parent);
}

}  // namespace game
