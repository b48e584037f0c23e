/*
 * Plays the strong attack as a slowing dash along a direction fixed on entry, then a heavy blow
 * once ReloadState is called. LoadData has to run before EnterState, which takes its starting
 * speed from the copied stats. ReloadState also restarts the timer, so the blow's time counts from
 * zero.
 */
#include "game/fighters/SuperMoveState.h"

#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void SuperMoveState::LoadData() { stateData = _parent.currentPowerData().superMoveData; }

void SuperMoveState::EnterState() {
    _runStateTime = 0;
    _pushSpeed = stateData.spdMax;
    _atkDirection = _parent.GetAtkDirection();
    _isHitOP = false;
    _parent.PlayAnimation(AnimationIndex::SUPER_ATK_DASH);
    StateHelpers::TrailOn(_parent);
    _parent.PlaySound(stateData.pushSound);
    StateHelpers::ShakeCamera();
}

void SuperMoveState::ReloadState(const ReloadStateParam* param) {
    (void)param;
    _isHitOP = true;
    _runStateTime = 0;
    StateHelpers::TrailOff(_parent);
    _parent.PlayAnimation(AnimationIndex::SUPER_ATK);
    _parent.PlaySound(stateData.atkSound);
}

void SuperMoveState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    if (!_isHitOP && _runStateTime < stateData.moveTime) {
        // Moves at the current speed before friction cuts it: spdMax 10, friction 2 and dt 0.1
        // scale the direction by 1, then by 0.8.
        if (_parent.moveHandler != nullptr) _parent.moveHandler->moveATK(_atkDirection * _pushSpeed * dt);
        _pushSpeed = StateHelpers::Decay(_pushSpeed, stateData.friction, dt);
    } else {
        StateHelpers::TrailOff(_parent);
    }
    _runStateTime += dt;
}

void SuperMoveState::ExitState() { StateHelpers::TrailOff(_parent); }

}  // namespace game
