/*
 * Runs a charge as a wait, then a rise of KI, then standing idle at full KI. EnterState picks one
 * of three openings from the KI and the power level, and ExcuseState carries on from two flags:
 * isMaxKi is looked at first, then isActiveCharge. Auras go through the fighter's effectSpam,
 * which may be null, and ExitState takes them down however far the charge got.
 */
#include "game/fighters/ChargeEnergyState.h"

#include "game/fighters/AnimationIndex.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/StateHelpers.h"

namespace game {

namespace {
constexpr const char* kChargeAnimation = "buff_power_2_2_2";
}  // namespace

void ChargeEnergyState::EnterState() {
    isMaxKi = false;
    // Every entry starts its own wait, so a charge entered at full KI is left
    // like any other once the button is released.
    waitTime = 0;
    if (_parent.KI() < _parent.LevelMaxKI()) {
        _parent.PlayAnimation(kChargeAnimation);
        isActiveCharge = false;
        waitTime = _parent.currentPowerData().chargeEnergyData.waitTime;
        OnShortOfKi();
        return;
    }
    if (_parent.isMaxPowerLevel()) {
        isMaxKi = true;
        _parent.PlayAnimation(AnimationIndex::IDLE);
        return;
    }
    // The cost is paid before the level rises; the tint and the wait below are then taken at the
    // new level.
    _parent.SetKI(_parent.KI() - kTransformKiCost);
    _parent.PowerUpLevel();
    if (_parent.effectSpam != nullptr) _parent.effectSpam->ShowAuraTranform(true, TransformColour());
    _parent.PlayAnimation(AnimationIndex::TRANSFORM);
    _parent.PlaySound(SoundIndex::TRANSFORM);
    if (_parent.effectSpam != nullptr) _parent.effectSpam->ActiveSuperAuraFX();
    isActiveCharge = false;
    waitTime = _parent.currentPowerData().chargeEnergyData.tranformTime;
}

void ChargeEnergyState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    if (isMaxKi) {
        // Nothing more to gather; the wait still runs out for the sides that test it.
        waitTime -= dt;
    } else if (isActiveCharge) {
        if (_parent.KI() < _parent.LevelMaxKI()) {
            // recoverySpd is KI per second: at 20, a frame of 0.05 s adds 1.
            if (Gathering()) _parent.SetKI(_parent.KI() + dt * _parent.currentPowerData().chargeEnergyData.recoverySpd);
        } else {
            OnFullKi();
            isMaxKi = true;
            if (_parent.effectSpam != nullptr) _parent.effectSpam->ShowAura(false, true, engine::Color::White());
            _parent.PlayAnimation(AnimationIndex::IDLE);
        }
    } else {
        // Tested before the subtraction, so a wait of 0 still takes one frame: 0 is not below 0,
        // and the next frame sees a negative value and starts.
        if (waitTime < 0) {
            isActiveCharge = true;
            // Both sides' charge starts with the normal shake.
            StateHelpers::ShakeCameraNormal();
            _parent.PlayAnimation(kChargeAnimation);
            if (FighterEffectSpam* fx = _parent.effectSpam) {
                // The transform aura goes first because both auras sit in one list: hiding it
                // after ShowAura would take the new aura away too.
                fx->ShowAuraTranform(false, engine::Color::White());
                const bool grounded = _parent.moveHandler == nullptr || _parent.moveHandler->isGrounded();
                fx->ShowAura(true, grounded, _parent.currentPowerData().kiColor);
            }
        }
        waitTime -= dt;
    }
    _parent.UpdateFacingEnemy();
}

void ChargeEnergyState::ExitState() {
    if (FighterEffectSpam* fx = _parent.effectSpam) {
        fx->ShowAuraTranform(false, engine::Color::White());
        // Also stops the looping charge sound, which the call above leaves running.
        fx->ShowAura(false, true, engine::Color::White());
    }
}

}  // namespace game
