#include "game/fighters/npc/NPCChargeEnergyState.h"

#include "game/battle/CameraFxHandle.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

namespace {
constexpr const char* kChargeAnimation = "buff_power_2_2_2";
}  // namespace

void NPCChargeEnergyState::EnterState() {
    isMaxKi = false;
    waitTime = 0;
    if (_parent.KI() < _parent.currentPowerData().getMaxKI_NPC()) {
        _parent.PlayAnimation(kChargeAnimation);
        isActiveCharge = false;
        waitTime = _parent.currentPowerData().chargeEnergyData.waitTime;
        return;
    }
    if (_parent.isMaxPowerLevel()) {
        isMaxKi = true;
        _parent.PlayAnimation(AnimationIndex::IDLE);
        return;
    }
    _parent.SetKI(_parent.KI() - kTransformKiCost);
    _parent.PowerUpLevel();
    // The opponent's transformation glows in its new form's KI colour.
    if (_parent.effectSpam != nullptr) _parent.effectSpam->ShowAuraTranform(true, _parent.currentPowerData().kiColor);
    _parent.PlayAnimation(AnimationIndex::TRANSFORM);
    _parent.PlaySound(SoundIndex::TRANSFORM);
    if (_parent.effectSpam != nullptr) _parent.effectSpam->ActiveSuperAuraFX();
    isActiveCharge = false;
    waitTime = _parent.currentPowerData().chargeEnergyData.tranformTime;
}

void NPCChargeEnergyState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    if (isMaxKi) {
        // Nothing more to gather.
    } else if (isActiveCharge) {
        if (_parent.KI() < _parent.currentPowerData().getMaxKI_NPC()) {
            _parent.SetKI(_parent.KI() + dt * _parent.currentPowerData().chargeEnergyData.recoverySpd);
        } else {
            isMaxKi = true;
            if (_parent.effectSpam != nullptr) _parent.effectSpam->ShowAura(false, true, engine::Color::White());
            _parent.PlayAnimation(AnimationIndex::IDLE);
        }
    } else {
        if (waitTime < 0) {
            isActiveCharge = true;
            if (CameraFxHandle::Exists()) CameraFxHandle::I().ShakeNormal();
            _parent.PlayAnimation(kChargeAnimation);
            if (FighterEffectSpam* fx = _parent.effectSpam) {
                fx->ShowAuraTranform(false, engine::Color::White());
                const bool grounded = _parent.moveHandler == nullptr || _parent.moveHandler->isGrounded();
                fx->ShowAura(true, grounded, _parent.currentPowerData().kiColor);
            }
        }
        waitTime -= dt;
    }
    _parent.UpdateFacingEnemy();
}

void NPCChargeEnergyState::CheckNextState() {
    if (_parent.aiControl != nullptr) _parent.aiControl->ChargeEnergyStateThinking(isMaxKi);
}

void NPCChargeEnergyState::ExitState() {
    if (FighterEffectSpam* fx = _parent.effectSpam) {
        fx->ShowAuraTranform(false, engine::Color::White());
        fx->ShowAura(false, true, engine::Color::White());
    }
}

}  // namespace game
