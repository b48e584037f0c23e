/*
 * Runs one combo step as a short, slowing lunge. LoadData copies the step's record, EnterState
 * resets the run and starts the clip, and ExcuseState moves the fighter frame by frame. The
 * attacker's hitOpponent reports the outcome through ReloadState, which ends the lunge and decides
 * whether ExitState gives KI.
 */
#include "game/fighters/AtkComboState.h"

#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/StateHelpers.h"

namespace game {

void AtkComboState::LoadData() {
    // A power level may list fewer steps than the combo has; a missing one gets a default record
    // instead of an out-of-range read.
    const auto& steps = _parent.currentPowerData().atkData;
    stateData = _comboIndex < static_cast<int>(steps.size()) ? steps[static_cast<std::size_t>(_comboIndex)]
                                                              : AtkStateData{};
}

const std::string& AtkComboState::StepAnimation() const {
    switch (_comboIndex) {
        case 0: return stateData.animATK_0;
        case 1: return stateData.animATK_1;
        case 2: return stateData.animATK_2;
        default: return stateData.animATK_3;
    }
}

void AtkComboState::EnterState() {
    _runStateTime = 0;
    _atkSpeed = stateData.spdMax;
    _atkDirection = _parent.GetAtkDirection();
    _isHitOP = false;
    _isHitBlock = false;
    _parent.PlayAnimation(StepAnimation());
    _parent.UpdateFacingEnemy();
    StateHelpers::TrailOn(_parent);
    _parent.PlaySound(stateData.atkSound);
}

void AtkComboState::ReloadState(const ReloadStateParam* param) {
    // A null or foreign parameter fails the cast and leaves both flags as they were.
    if (const auto* atk = dynamic_cast<const AtkReloadParam*>(param)) {
        _isHitOP = atk->isHitOP;
        _isHitBlock = atk->isHitBlock;
    }
}

void AtkComboState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    if (!_isHitOP && !_isHitBlock && _runStateTime < stateData.moveTime) {
        if (_parent.moveHandler != nullptr) _parent.moveHandler->moveATK(_atkDirection * _atkSpeed * dt);
        // With speed 1000, friction 4000 and frames of 0.05 s, the moves are 50, 40, 30, 20 and
        // 10, then the fighter stands.
        _atkSpeed = _atkSpeed > 0 ? _atkSpeed - stateData.friction * dt : 0;
        if (_atkSpeed <= 0) _atkSpeed = 0;
    } else {
        StateHelpers::TrailOff(_parent);
    }
    _runStateTime += dt;
}

void AtkComboState::ExitState() {
    // Not bounded: a landed step just below the maximum passes it by up to 5.
    if (_isHitOP && _parent.KI() < _parent.LevelMaxKI()) _parent.RecoveryKI();
    StateHelpers::TrailOff(_parent);
}

}  // namespace game
