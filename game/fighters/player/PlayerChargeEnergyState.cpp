#include "game/fighters/player/PlayerChargeEnergyState.h"

#include "engine/core/Log.h"
#include "game/battle/InGameManager.h"
#include "game/battle/InputNote.h"
#include "game/battle/TutorialScene.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Localize.h"
#include "game/fighters/AnimationIndex.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/PlayerControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

namespace {

constexpr const char* kChargeAnimation = "buff_power_2_2_2";

engine::Color RankColour() {
    const HeroDataRecord* hero = ConfigDataManager::Hero(GameManager::I().player());
    return hero != nullptr ? GameManager::RankColor(hero->getRank()) : engine::Color::White();
}

}  // namespace

void PlayerChargeEnergyState::EnterState() {
    isMaxKi = false;
    // Every entry starts its own wait, so a charge entered at full KI is left
    // like any other once the button is released.
    waitTime = 0;
    const float maxKi = _parent.currentPowerData().getMaxKI();
    if (_parent.KI() < maxKi) {
        _parent.PlayAnimation(kChargeAnimation);
        isActiveCharge = false;
        waitTime = _parent.currentPowerData().chargeEnergyData.waitTime;
        engine::LogInfo("Player Thieu KI");
        return;
    }
    if (_parent.isMaxPowerLevel()) {
        isMaxKi = true;
        _parent.PlayAnimation(AnimationIndex::IDLE);
        return;
    }
    _parent.SetKI(_parent.KI() - kTransformKiCost);
    _parent.PowerUpLevel();
    if (_parent.effectSpam != nullptr) _parent.effectSpam->ShowAuraTranform(true, RankColour());
    _parent.PlayAnimation(AnimationIndex::TRANSFORM);
    _parent.PlaySound(SoundIndex::TRANSFORM);
    if (_parent.effectSpam != nullptr) _parent.effectSpam->ActiveSuperAuraFX();
    isActiveCharge = false;
    waitTime = _parent.currentPowerData().chargeEnergyData.tranformTime;
}

void PlayerChargeEnergyState::ReachFullKi() {
    if (InputNote::Exists()) InputNote::I().ShowNoti(Localize("Other.FullKi"));
    isMaxKi = true;
    if (_parent.effectSpam != nullptr) _parent.effectSpam->ShowAura(false, true, engine::Color::White());
    _parent.PlayAnimation(AnimationIndex::IDLE);
}

void PlayerChargeEnergyState::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    if (isMaxKi) {
        waitTime -= dt;
    } else if (isActiveCharge) {
        const float maxKi = _parent.currentPowerData().getMaxKI();
        const bool running = (InGameManager::Exists() && InGameManager::I().isFighting) || TutorialScene::isTutorial();
        if (_parent.KI() < maxKi) {
            if (running) _parent.SetKI(_parent.KI() + dt * _parent.currentPowerData().chargeEnergyData.recoverySpd);
        } else {
            ReachFullKi();
        }
    } else {
        if (waitTime < 0) {
            isActiveCharge = true;
            StateHelpers::ShakeCamera();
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

void PlayerChargeEnergyState::CheckNextState() {
    const InputManager& in = _parent.inputCtr;
    if (in.blockPress && _parent.counterState) {
        _parent.ChangeState(_parent.counterState.get());
        return;
    }
    if (in.wavo) {
        // A refused ultimate ends the tests for this frame.
        if (_parent.CanEnter(_parent.ultimateMoveState.get())) _parent.ChangeState(_parent.ultimateMoveState.get());
        return;
    }
    if (in.ultra && _parent.CanEnter(_parent.ultraMoveState.get())) {
        _parent.ChangeState(_parent.ultraMoveState.get());
        return;
    }
    if (in.attack && _parent.superMoveState) {
        _parent.ChangeState(_parent.superMoveState.get());
        return;
    }
    // Outside a running fight (the pre-fight sequence) only the battle ends the charge.
    const bool fighting = InGameManager::Exists() && InGameManager::I().isFighting;
    if (fighting && !in.charge && waitTime < 0) _parent.ChangeState(_parent.idleState.get());
}

void PlayerChargeEnergyState::ExitState() {
    if (FighterEffectSpam* fx = _parent.effectSpam) {
        fx->ShowAuraTranform(false, engine::Color::White());
        fx->ShowAura(false, true, engine::Color::White());
    }
}

}  // namespace game
