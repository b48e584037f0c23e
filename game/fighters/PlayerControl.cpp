#include "game/fighters/PlayerControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/battle/InputNote.h"
#include "game/battle/TutorialScene.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/player/PlayerDeadState.h"
#include "game/fighters/player/PlayerIdleState.h"
#include "game/fighters/player/PlayerWinState.h"
#include "game/ui/ViewManager.h"

namespace game {

void PlayerControl::InitFighter(std::vector<CharacterInfo> levels) {
    if (const HeroDataRecord* hero = ConfigDataManager::Hero(GameManager::I().player())) {
        Level = hero->getLevel();
        rankUp = hero->getRank_Upped();
    } else {
        engine::LogError("[Fighter] no hero record for the chosen hero; the fighter starts at level 0");
    }
    if (levels.empty()) engine::LogError("[Fighter] the player's fighter was made without stats");
    levelPowerInfo = std::move(levels);
    trainingMode = GameManager::I().gameMode == GameMode::TRANING;
    hub = engine::Ref<Hub>(&InGameGUI::I().PlayerHub());
    MakeFighter("Player_");
    MakeFSM();
    inputCtr.unlockUltra = Level > 8;
}

void PlayerControl::MakeFSM() {
    idleState = std::make_unique<PlayerIdleState>(*this);
    deadState = std::make_unique<PlayerDeadState>(*this);
    winState = std::make_unique<PlayerWinState>(*this);
    LoadLevelPower();
    currentState_ = &nullState_;
}

void PlayerControl::LoadLevelPower() {
    GameManager& game = GameManager::I();
    if (const HeroDataRecord* hero = ConfigDataManager::Hero(game.player())) ChangeAnimationController(hero->getSkin());
    const CharacterInfo& info = currentPowerData();
    maxKI = info.getMaxKI();
    SetKI(game.BoostKi ? maxKI : maxKI * 0.5f);
    const float factor = game.BoostHp ? DataManager::I().GetTalentValue(ETalent::HP_BOOSTER) + 1.3f : 1.0f;
    maxHP = static_cast<int>(factor * static_cast<float>(info.getMaxHP(Level)));
    SetHP(maxHP);
    if (game.gameMode == GameMode::SURVIVAL && game.currentHP > 0) SetHP(game.currentHP * (game.BoostHp ? 2 : 1));
    def = info.def;
    LoadStateData();
    game.BoostKi = false;
    game.BoostHp = false;
}

void PlayerControl::StartFight() { ChangeState(idleState.get()); }

void PlayerControl::Update() {
    if (_isPause || currentState_ == nullptr) return;
    UpdateInputNote();
    inputCtr.UpdateInput();
    currentState_->ExcuseState();
    currentState_->CheckNextState();
}

void PlayerControl::UpdateInputNote() {
    InputNote& note = InputNote::I();
    const bool airborne = moveHandler != nullptr && moveHandler->isJump();
    note.lockUltra.SetEnable(!(CanEnter(ultraMoveState.get()) && inputCtr.unlockUltra) || airborne);
    note.lockKi.SetEnable(!CanEnter(normalMoveState.get()));
    note.lockWavo.SetEnable(!CanEnter(ultimateMoveState.get()) || airborne);
    note.lockFlash.SetEnable(!CanEnter(dashState.get()));
}

void PlayerControl::OnStateChanged(StateID id) {
    if (BaseCharacter* op = opponent()) op->AlertAI(id);
}

void PlayerControl::OnHitFeedback() {
    if (!DataManager::I().isVibrateOn()) return;
    if (auto* device = world().FindService<engine::Device>()) device->Vibrate();
}

void PlayerControl::OnGetDame(const HitData& hit, bool blocked) {
    if (trainingMode) return;
    // The tutorial fight cannot be lost: below half health the player takes nothing.
    if (TutorialScene::isTutorial() && _hp < maxHP / 2) return;
    const int d = hit.getDamage_NPC();
    const float factor = blocked ? 0.1f : 1.0f;
    SetHP(_hp - static_cast<int>(std::max(factor * static_cast<float>(d), 1.0f)));
}

void PlayerControl::PowerUpLevel() {
    if (!StepPowerLevel()) return;
    const CharacterInfo& info = currentPowerData();
    maxKI = info.getMaxKI();
    const float h = GameManager::I().BoostHp ? 1.5f : 1.0f;
    maxHP = static_cast<int>(h * static_cast<float>(info.getMaxHP(Level)));
    const float previousMax = h * static_cast<float>(previousPowerData().getMaxHP(Level));
    SetHP(static_cast<int>(static_cast<float>(maxHP + _hp) - previousMax));
    FinishPowerUp();
}

void PlayerControl::OnDead() { BeginDeathSequence(); }

engine::Routine PlayerControl::DeathSequence() {
    // An ultimate or ultra move of the opponent plays to its end first.
    while (opponent() != nullptr && opponent()->isStrongSkill) co_await engine::NextFrame{};
    InGameManager& battle = InGameManager::I();
    if (battle.RebornCounter < InGameManager::sMaxReborn) {
        ViewManager::I().ShowRevive();
        ChangeState(deadState.get());
        BaseCharacter::OnDead();
        battle.RebornCounter += 1;
    } else {
        battle.BattleEnd(false);
        InGameGUI::I().ActEndFight(false);
        if (BaseCharacter* op = opponent()) op->OnWin();
        ChangeState(deadState.get());
        BaseCharacter::OnDead();
    }
}

void PlayerControl::OnWin() { ChangeState(winState.get()); }

void PlayerControl::OnPause() { PauseSounds(true); }

void PlayerControl::OnResume() { PauseSounds(false); }

}  // namespace game
