#include "game/fighters/player/PlayerSuperMoveState.h"

#include "game/fighters/AnimationIndex.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/PlayerControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void PlayerSuperMoveState::LoadData() { stateData = _parent.currentPowerData().superMoveData; }

void PlayerSuperMoveState::EnterState() {
    _runStateTime = 0;
    _pushSpeed = stateData.spdMax;
    _atkDirection = _parent.GetAtkDirection();
    _isHitOP = false;
    _parent.PlayAnimation(AnimationIndex::SUPER_ATK_DASH);
    StateHelpers::TrailOn(_parent);
    _parent.PlaySound(stateData.pushSound);
    StateHelpers::ShakeCamera();
}

void PlayerSuperMoveState::ReloadState(const ReloadStateParam* param) {
    (void)param;
    _isHitOP = true;
    _runStateTime = 0;
    StateHelpers::TrailOff(_parent);
    _parent.PlayAnimation(AnimationIndex::SUPER_ATK);
    _parent.PlaySound(stateData.atkSound);
}

void PlayerSuperMoveState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    if (!_isHitOP && _runStateTime < stateData.moveTime) {
        if (_parent.moveHandler != nullptr) _parent.moveHandler->moveATK(_atkDirection * _pushSpeed * dt);
        _pushSpeed = StateHelpers::Decay(_pushSpeed, stateData.friction, dt);
    } else {
        StateHelpers::TrailOff(_parent);
    }
    _runStateTime += dt;
}

void PlayerSuperMoveState::CheckNextState() {
    const float end = _isHitOP ? stateData.endAtkTime : stateData.endMoveTime;
    if (_runStateTime > end) _parent.ChangeState(_parent.idleState.get());
}

void PlayerSuperMoveState::ExitState() { StateHelpers::TrailOff(_parent); }

}  // namespace game
