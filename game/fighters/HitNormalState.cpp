/*
 * Pushes a staggered fighter away from its opponent, then holds it until the stun is over. Both
 * phases run on one clock that starts at zero on entry, and a new blow simply enters the state
 * again.
 */
#include "game/fighters/HitNormalState.h"

#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void HitNormalState::EnterState() {
    _parent.DropPendingAction();
    _parent.ForceFacingEnemy();
    // A blow with direction None matches neither branch, so the animation already playing goes on.
    if (hitData.hitDirection == HitDirection::Vertical) {
        _parent.PlayAnimation(AnimationIndex::HIT_NORMAL_0);
    } else if (hitData.hitDirection == HitDirection::Horizontal) {
        _parent.PlayAnimation(AnimationIndex::HIT_NORMAL_1);
    }
    hitDirection = StateHelpers::AwayFromOpponent(_parent);
    _runStateTime = 0;
    _hitSpeed = hitData.pushForce;
}

void HitNormalState::ReloadState(const ReloadStateParam* param) {
    (void)param;
    EnterState();
}

void HitNormalState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    if (_runStateTime < hitData.moveTime) {
        if (_parent.moveHandler != nullptr) _parent.moveHandler->move(hitDirection * _hitSpeed * dt);
        _hitSpeed = StateHelpers::Decay(_hitSpeed, hitData.friction, dt);
    }
    _runStateTime += dt;
}

void HitNormalState::CheckNextState() {
    if (_parent.isDead()) {
        _parent.ChangeState(_parent.deadState.get());
        return;
    }
    // With moveTime 0.2 and stunTime 0.5, the push stops at 0.2 s and the fighter stands stunned
    // until the clock passes 0.5 s.
    if (_runStateTime > hitData.stunTime) _parent.EndCurrentAction();
}

}  // namespace game
