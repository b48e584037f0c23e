#include "game/fighters/npc/NPCAtkComboState.h"

#include "game/fighters/AIControl.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void NPCAtkComboState::LoadData() {
    const auto& steps = _parent.currentPowerData().atkData;
    stateData = _comboIndex < static_cast<int>(steps.size()) ? steps[static_cast<std::size_t>(_comboIndex)]
                                                              : AtkStateData{};
}

const std::string& NPCAtkComboState::StepAnimation() const {
    switch (_comboIndex) {
        case 0: return stateData.animATK_0;
        case 1: return stateData.animATK_1;
        case 2: return stateData.animATK_2;
        default: return stateData.animATK_3;
    }
}

void NPCAtkComboState::EnterState() {
    _runStateTime = 0;
    _atkSpeed = stateData.spdMax;
    _atkDirection = _parent.GetAtkDirection();
    _isHitOP = false;
    _isHitBlock = false;
    isAiThinking = false;
    _parent.PlayAnimation(StepAnimation());
    _parent.UpdateFacingEnemy();
    StateHelpers::TrailOn(_parent);
    _parent.PlaySound(stateData.atkSound);
}

void NPCAtkComboState::ReloadState(const ReloadStateParam* param) {
    if (const auto* atk = dynamic_cast<const AtkReloadParam*>(param)) {
        _isHitOP = atk->isHitOP;
        _isHitBlock = atk->isHitBlock;
    }
}

void NPCAtkComboState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    if (!_isHitOP && !_isHitBlock && _runStateTime < stateData.moveTime) {
        if (_parent.moveHandler != nullptr) _parent.moveHandler->moveATK(_atkDirection * _atkSpeed * dt);
        _atkSpeed = _atkSpeed > 0 ? _atkSpeed - stateData.friction * dt : 0;
        if (_atkSpeed <= 0) _atkSpeed = 0;
    } else {
        StateHelpers::TrailOff(_parent);
    }
    _runStateTime += dt;
}

void NPCAtkComboState::CheckNextState() {
    if (_runStateTime > stateData.endTime) {
        _parent.ChangeState(_parent.idleState.get());
        return;
    }
    if (_runStateTime > stateData.changeTime && !isAiThinking) {
        isAiThinking = true;
        if (_parent.aiControl != nullptr) _parent.aiControl->AtkComboThinking(_comboIndex, _isHitOP, _isHitBlock);
    }
}

void NPCAtkComboState::ExitState() {
    if (_isHitOP && _parent.KI() < _parent.currentPowerData().getMaxKI_NPC()) _parent.RecoveryKI();
    StateHelpers::TrailOff(_parent);
}

}  // namespace game
