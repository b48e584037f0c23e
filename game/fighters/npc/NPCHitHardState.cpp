/*
 * Sends the fighter flying away from its opponent at a speed that friction wears down, bouncing
 * off walls and ceiling until it lands or moveTime runs out. Launch holds the setup shared by a
 * first blow and a repeated one.
 */
#include "game/fighters/npc/NPCHitHardState.h"

#include "game/fighters/AnimationIndex.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void NPCHitHardState::Launch() {
    _parent.ForceFacingEnemy();
    _parent.PlayAnimation(AnimationIndex::HIT_HARD);
    StateHelpers::TrailOn(_parent);
    // A further blow restarts the flight with full time and speed.
    _runStateTime = 0;
    _hitSpeed = hitData.pushForce;
    hitDirection = StateHelpers::AwayFromOpponent(_parent);
}

void NPCHitHardState::EnterState() {
    ForgetTask();
    _parent.canBeDashAtk = true;
    Launch();
}

void NPCHitHardState::ReloadState(const ReloadStateParam* param) {
    (void)param;
    ForgetTask();
    Launch();
    _parent.UpdateFacingEnemy();
}

void NPCHitHardState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    FighterMoveController2D* motion = _parent.moveHandler;
    if (_runStateTime < hitData.moveTime) {
        if (motion != nullptr) {
            if (motion->hitWall()) {
                // The direction flips only when it points into the wall touched. Otherwise a
                // fighter still in contact after bouncing would be turned back into it.
                const bool intoLeft = motion->collisionState.left && hitDirection.x < 0;
                const bool intoRight = motion->collisionState.right && hitDirection.x > 0;
                if (intoLeft || intoRight) hitDirection.x = -hitDirection.x;
            }
            if (motion->hitSky() && hitDirection.y > 0) hitDirection.y = -hitDirection.y;
            if (motion->becameGroundedThisFrame()) {
                // Landing stops the sideways travel and closes the fighter to dash attacks.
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

void NPCHitHardState::ExitState() {
    _parent.canBeDashAtk = false;
    // Needed here too, as the state may be left before moveTime has passed.
    StateHelpers::TrailOff(_parent);
}

}  // namespace game
