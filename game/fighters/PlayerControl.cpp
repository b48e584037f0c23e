/*
 * Runs the human player's fighter from set-up to victory or defeat. InitFighter builds the state
 * objects and loads the stats, and the fighter then rests in the null state until StartFight
 * enters idle. From there Update lets the current state act and choose a successor, with
 * TrySharedInputs and TrySkillGroup turning input flags into state changes. Damage and power-ups
 * both go through SetHP, and DeathSequence picks between a plain fall, a revive offer and a lost
 * battle.
 */
#include "game/fighters/PlayerControl.h"

#include <algorithm>
#include <utility>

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
#include "game/fighters/player/PlayerAtkComboState.h"
#include "game/fighters/player/PlayerBlockState.h"
#include "game/fighters/player/PlayerChargeEnergyState.h"
#include "game/fighters/player/PlayerCounterState.h"
#include "game/fighters/player/PlayerDashState.h"
#include "game/fighters/player/PlayerDeadState.h"
#include "game/fighters/player/PlayerHitHardState.h"
#include "game/fighters/player/PlayerHitNormalState.h"
#include "game/fighters/player/PlayerIdleState.h"
#include "game/fighters/player/PlayerMoveState.h"
#include "game/fighters/player/PlayerNormalMoveState.h"
#include "game/fighters/player/PlayerSuperMoveState.h"
#include "game/fighters/player/PlayerUltimateMoveState.h"
#include "game/fighters/player/PlayerUltraMoveState.h"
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
    // Strictly above 8: level 8 keeps the ultra locked and level 9 opens it. UpdateInputNote reads
    // the same flag for the button lock.
    inputCtr.unlockUltra = Level > 8;
}

void PlayerControl::MakeFSM() {
    idleState = std::make_unique<PlayerIdleState>(*this);
    moveState = std::make_unique<PlayerMoveState>(*this);
    // The bound is inclusive, so atkComboState must hold kLastStep + 1 entries, each built with
    // its own step index.
    for (int i = 0; i <= PlayerAtkComboState::kLastStep; ++i) {
        atkComboState[static_cast<std::size_t>(i)] = std::make_unique<PlayerAtkComboState>(*this, i);
    }
    blockState = std::make_unique<PlayerBlockState>(*this);
    chargeEnergyState = std::make_unique<PlayerChargeEnergyState>(*this);
    dashState = std::make_unique<PlayerDashState>(*this);
    counterState = std::make_unique<PlayerCounterState>(*this);
    normalMoveState = std::make_unique<PlayerNormalMoveState>(*this);
    superMoveState = std::make_unique<PlayerSuperMoveState>(*this);
    ultimateMoveState = std::make_unique<PlayerUltimateMoveState>(*this);
    ultraMoveState = std::make_unique<PlayerUltraMoveState>(*this);
    hitNormalState = std::make_unique<PlayerHitNormalState>(*this);
    hitHardState = std::make_unique<PlayerHitHardState>(*this);
    deadState = std::make_unique<PlayerDeadState>(*this);
    winState = std::make_unique<PlayerWinState>(*this);
    LoadLevelPower();
    // A real object rather than a null pointer, so Update can already run its state calls before
    // StartFight.
    currentState_ = &nullState_;
}

void PlayerControl::LoadLevelPower() {
    GameManager& game = GameManager::I();
    if (const HeroDataRecord* hero = ConfigDataManager::Hero(game.player())) ChangeAnimationController(hero->getSkin());
    const CharacterInfo& info = currentPowerData();
    maxKI = info.getMaxKI();
    // Full KI with the boost, half without: a maxKI of 100 starts the fight at 50.
    SetKI(game.BoostKi ? maxKI : maxKI * 0.5f);
    // The talent value is added to 1.3, not multiplied: a value of 0.2 gives a factor of 1.5, so
    // 1000 base health becomes 1500.
    const float factor = game.BoostHp ? DataManager::I().GetTalentValue(ETalent::HP_BOOSTER) + 1.3f : 1.0f;
    maxHP = static_cast<int>(factor * static_cast<float>(info.getMaxHP(Level)));
    SetHP(maxHP);
    // Survival carries health over between fights: a positive currentHP replaces the full health
    // set just above, while zero or less leaves it full.
    if (game.gameMode == GameMode::SURVIVAL && game.currentHP > 0) SetHP(game.currentHP * (game.BoostHp ? 2 : 1));
    def = info.def;
    LoadStateData();
    // Cleared only after the KI and health above have used them; clearing them earlier would lose
    // the boost for this fight.
    game.BoostKi = false;
    game.BoostHp = false;
}

void PlayerControl::StartFight() { ChangeState(idleState.get()); }

void PlayerControl::Update() {
    if (_isPause || currentState_ == nullptr) return;
    UpdateInputNote();
    inputCtr.inJump = moveHandler != nullptr && moveHandler->isJump();
    inputCtr.UpdateInput();
    currentState_->ExcuseState();
    // A state entered here first acts on the next frame, because ExcuseState has already run for
    // this one.
    currentState_->CheckNextState();
}

void PlayerControl::UpdateInputNote() {
    InputNote& note = InputNote::I();
    const bool airborne = moveHandler != nullptr && moveHandler->isJump();
    // Enabling a lock marks the move as unavailable. The ultra needs CanEnter, the level unlock
    // and a grounded fighter; the ultimate needs the first and last of these, while the KI skill
    // and the dash ignore jumping here.
    note.lockUltra.SetEnable(!(CanEnter(ultraMoveState.get()) && inputCtr.unlockUltra) || airborne);
    note.lockKi.SetEnable(!CanEnter(normalMoveState.get()));
    note.lockWavo.SetEnable(!CanEnter(ultimateMoveState.get()) || airborne);
    note.lockFlash.SetEnable(!CanEnter(dashState.get()));
}

bool PlayerControl::TrySharedInputs() {
    const InputManager& in = inputCtr;
    // Reports a missing state as false, so the tests after it still get their turn.
    auto go = [this](BasicState* next) {
        if (next == nullptr) return false;
        ChangeState(next);
        return true;
    };
    if (in.blockHold && go(blockState.get())) return true;
    if (in.charge && go(chargeEnergyState.get())) return true;
    if (in.ki) {
        // A refused KI skill ends the tests for this frame.
        if (CanEnter(normalMoveState.get())) go(normalMoveState.get());
        return true;
    }
    if (in.wavo && CanEnter(ultimateMoveState.get()) && go(ultimateMoveState.get())) return true;
    if (in.ultra && CanEnter(ultraMoveState.get()) && go(ultraMoveState.get())) return true;
    return in.attack && go(atkComboState[0].get());
}

// Unlike in TrySharedInputs, a refused KI skill does not end the tests: with ki and wavo both
// pressed and only the KI skill refused, the ultimate starts. The pair order sets the priority,
// and at most one state is entered per call.
bool PlayerControl::TrySkillGroup() {
    const InputManager& in = inputCtr;
    for (auto [pressed, state] : {std::pair{in.ki, normalMoveState.get()}, std::pair{in.wavo, ultimateMoveState.get()},
                                  std::pair{in.ultra, ultraMoveState.get()}}) {
        if (pressed && CanEnter(state)) {
            ChangeState(state);
            return true;
        }
    }
    return false;
}

void PlayerControl::OnStateChanged(StateID id) {
    if (BaseCharacter* op = opponent()) op->AlertAI(id);
}

void PlayerControl::OnHitFeedback() { VibrateMedium(); }

void PlayerControl::VibrateMedium() {
    if (!DataManager::I().isVibrateOn()) return;
    if (auto* device = world().FindService<engine::Device>()) device->Vibrate();
}

// A block lets a tenth through, the fraction is cut off and at least 1 point is lost: 57 blocked
// costs 5, and 5 blocked costs 1. The tutorial guard looks at health before the hit, so with maxHP
// 1000 a fighter at 500 is still hurt and one at 499 is not.
void PlayerControl::OnGetDame(const HitData& hit, bool blocked) {
    if (trainingMode) return;
    // The tutorial fight cannot be lost: below half health the player takes nothing.
    if (TutorialScene::isTutorial() && _hp < maxHP / 2) return;
    const int d = hit.getDamage_NPC();
    const float factor = blocked ? 0.1f : 1.0f;
    SetHP(_hp - static_cast<int>(std::max(factor * static_cast<float>(d), 1.0f)));
}

// Raises the maximum while keeping the missing health the same: going from 400 of 1000 to a
// maximum of 1500 gives 1500 + 400 - 1000 = 900, still 600 short. StepPowerLevel must come first,
// since the current and previous records are read after it; when it returns false nothing here
// changes.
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
    // The rest of the frame first: an opponent falling in the same frame
    // (a double knock-out) decides the match before any revive is offered.
    co_await engine::EndOfFrame{};
    InGameManager& battle = InGameManager::I();
    // A match already decided (or about to be: the opponent fell in the same
    // exchange and its own sequence records the win) offers no revive.
    const BaseCharacter* op = opponent();
    // Either a recorded result or an opponent below 1 health is enough; the second covers a win
    // that is not recorded yet.
    if (battle.result().has_value() || (op != nullptr && op->HP() < 1)) {
        ChangeState(deadState.get());
        // The qualified call matters: a plain OnDead() would reach this class's override and begin
        // the death sequence again.
        BaseCharacter::OnDead();
        co_return;
    }
    // Counts offers, not accepted revives: the counter rises as soon as the view is shown. Once it
    // equals sMaxReborn, the next death loses the battle.
    if (battle.RebornCounter < InGameManager::sMaxReborn) {
        ViewManager::I().ShowRevive();
        ChangeState(deadState.get());
        BaseCharacter::OnDead();
        battle.RebornCounter += 1;
    } else {
        // The defeat is recorded before the opponent enters its win, and only this branch ends the
        // battle; the revive branch leaves the result open.
        battle.BattleEnd(false);
        InGameGUI::I().ActEndFight(false);
        if (BaseCharacter* op = opponent()) op->OnWin();
        ChangeState(deadState.get());
        BaseCharacter::OnDead();
    }
}

void PlayerControl::OnWin() { ChangeState(winState.get()); }

// While the fight is paused the fighter neither reads its controls nor runs
// its state: a key pressed under the pause view must not spend KI at time scale 0.
void PlayerControl::OnPause() {
    _isPause = true;
    PauseSounds(true);
}

void PlayerControl::OnResume() {
    _isPause = false;
    PauseSounds(false);
}

}  // namespace game
