/*
 * Runs the player's side of the KI charge: which controls interrupt it, when KI may rise and what
 * feedback is given. CheckNextState tests the controls in a fixed order, counter, ultimate, ultra,
 * strong attack and release, and makes at most one state change per call.
 */
#include "game/fighters/player/PlayerChargeEnergyState.h"

#include "engine/core/Log.h"
#include "game/battle/InGameManager.h"
#include "game/battle/InputNote.h"
#include "game/battle/TutorialScene.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Localize.h"
#include "game/fighters/PlayerControl.h"
#include "game/fighters/StateHelpers.h"

namespace game {

PlayerChargeEnergyState::PlayerChargeEnergyState(PlayerControl& parent)
    : ChargeEnergyState(parent), _player(parent) {}

void PlayerChargeEnergyState::OnShortOfKi() { engine::LogInfo("Player Thieu KI"); }

engine::Color PlayerChargeEnergyState::TransformColour() const {
    const HeroDataRecord* hero = ConfigDataManager::Hero(GameManager::I().player());
    // White is used when the tables hold no record for the chosen hero.
    return hero != nullptr ? GameManager::RankColor(hero->getRank()) : engine::Color::White();
}

bool PlayerChargeEnergyState::Gathering() const {
    // Exists is tested before I() is used; the tutorial counts even without a running fight.
    return (InGameManager::Exists() && InGameManager::I().isFighting) || TutorialScene::isTutorial();
}

void PlayerChargeEnergyState::OnFullKi() {
    if (InputNote::Exists()) InputNote::I().ShowNoti(Localize("Other.FullKi"));
}

void PlayerChargeEnergyState::CheckNextState() {
    const InputManager& in = _player.inputCtr;
    if (in.blockPress && _player.counterState) {
        _player.ChangeState(_player.counterState.get());
        return;
    }
    if (in.wavo) {
        // A refused ultimate ends the tests for this frame.
        if (_player.CanEnter(_player.ultimateMoveState.get())) _player.ChangeState(_player.ultimateMoveState.get());
        return;
    }
    // Unlike the ultimate, a refused ultra falls through, so an attack press in the same frame can
    // still start the strong attack.
    if (in.ultra && _player.CanEnter(_player.ultraMoveState.get())) {
        _player.ChangeState(_player.ultraMoveState.get());
        return;
    }
    if (in.attack && _player.superMoveState) {
        _player.ChangeState(_player.superMoveState.get());
        return;
    }
    // Outside a running fight (the pre-fight sequence) only the battle ends the charge.
    const bool fighting = InGameManager::Exists() && InGameManager::I().isFighting;
    // Letting go is not enough: waitTime must also be below zero, so at exactly 0 the charge still
    // goes on.
    if (fighting && !in.charge && waitTime < 0) _player.ChangeState(_player.idleState.get());
}

}  // namespace game
