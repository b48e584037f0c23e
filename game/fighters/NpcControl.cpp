/*
 * Builds and runs the opponent's fighter: its stats, its states, the damage it takes and its
 * death. InitFighter prepares everything but leaves an empty state in place until StartFight
 * switches to idle. From then on Update drives the current state, while calls that drop or end an
 * action are handed to the AI control. Where there is no AI control, those calls do nothing.
 */
#include "game/fighters/NpcControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/FighterMatch.h"
#include "game/fighters/Hub.h"
#include "game/fighters/npc/NPCAtkComboState.h"
#include "game/fighters/npc/NPCBlockState.h"
#include "game/fighters/npc/NPCChargeEnergyState.h"
#include "game/fighters/npc/NPCCounterState.h"
#include "game/fighters/npc/NPCDashState.h"
#include "game/fighters/npc/NPCDeadState.h"
#include "game/fighters/npc/NPCHitHardState.h"
#include "game/fighters/npc/NPCHitNormalState.h"
#include "game/fighters/npc/NPCIdleState.h"
#include "game/fighters/npc/NPCMoveState.h"
#include "game/fighters/npc/NPCNormalMoveState.h"
#include "game/fighters/npc/NPCSuperMoveState.h"
#include "game/fighters/npc/NPCUltimateMoveState.h"
#include "game/fighters/npc/NPCUltraMoveState.h"
#include "game/fighters/npc/NPCWinState.h"

namespace game {

void NpcControl::InitFighter(std::vector<CharacterInfo> levels) {
    if (levels.empty()) engine::LogError("[Fighter] the opponent's fighter was made without stats");
    // The stats must be stored before MakeFSM, which reads the current power level. An empty list
    // is only logged, and the set-up goes on.
    levelPowerInfo = std::move(levels);
    GameManager& game = GameManager::I();
    trainingMode = game.gameMode == GameMode::TRANING;
    hub = engine::Ref<Hub>(FighterMatch::Current().NpcHub());
    aiControl = GetComponent<AIControl>();
    if (aiControl != nullptr) aiControl->InitData();
    MakeFighter("NPC_");
    MakeFSM();
    isBoosterPower = game.BoostPower;
    // The boost is used up here: this fighter remembers it in isBoosterPower, and the next one
    // made does not get it unless it is set again.
    if (game.BoostPower) game.BoostPower = false;
}

std::string NpcControl::OpponentSkin() const {
    const ConfigFighterRecord* record = ConfigDataManager::Fighter(GameManager::I().npc);
    if (record == nullptr) {
        engine::LogError("[Fighter] no opponent record " + std::to_string(GameManager::I().npc) +
                         "; the opponent keeps its skeleton's own skin");
        // An empty name is the answer for a missing record, so the caller still goes on to set up
        // the animation.
        return {};
    }
    return record->skin_name;
}

void NpcControl::MakeFSM() {
    idleState = std::make_unique<NPCIdleState>(*this);
    moveState = std::make_unique<NPCMoveState>(*this);
    // The bound is inclusive: a kLastStep of 3 would make four states, 0 to 3.
    for (int i = 0; i <= NPCAtkComboState::kLastStep; ++i) {
        atkComboState[static_cast<std::size_t>(i)] = std::make_unique<NPCAtkComboState>(*this, i);
    }
    dashState = std::make_unique<NPCDashState>(*this);
    blockState = std::make_unique<NPCBlockState>(*this);
    counterState = std::make_unique<NPCCounterState>(*this);
    chargeEnergyState = std::make_unique<NPCChargeEnergyState>(*this);
    normalMoveState = std::make_unique<NPCNormalMoveState>(*this);
    superMoveState = std::make_unique<NPCSuperMoveState>(*this);
    ultimateMoveState = std::make_unique<NPCUltimateMoveState>(*this);
    ultraMoveState = std::make_unique<NPCUltraMoveState>(*this);
    hitNormalState = std::make_unique<NPCHitNormalState>(*this);
    hitHardState = std::make_unique<NPCHitHardState>(*this);
    deadState = std::make_unique<NPCDeadState>(*this);
    winState = std::make_unique<NPCWinState>(*this);
    // Comes after all the states are made, because it finishes by loading their data.
    LoadLevelPower();
    // Gives Update a harmless state to run in the frames before StartFight.
    currentState_ = &nullState_;
}

// Sets the opponent up for its starting level with no KI and full health. Each maximum is set
// before its value, so that the value is applied against the right limit.
void NpcControl::LoadLevelPower() {
    ChangeAnimationController(OpponentSkin());
    const CharacterInfo& info = currentPowerData();
    maxKI = info.getMaxKI_NPC();
    SetKI(0);
    maxHP = info.getMaxHP_NPC();
    SetHP(maxHP);
    def = info.def;
    LoadStateData();
}

void NpcControl::StartFight() { ChangeState(idleState.get()); }

void NpcControl::Update() {
    if (currentState_ == nullptr) return;
    currentState_->ExcuseState();
    currentState_->CheckNextState();
    // Alerts are cleared last, after the state has acted and chosen what follows, so one raised
    // before this update lasts through it.
    if (aiControl != nullptr) aiControl->ResetAlertData();
}

void NpcControl::AlertAI(StateID id) {
    if (aiControl != nullptr) aiControl->Alert(id);
}

void NpcControl::AlertUltimateMove() {
    if (aiControl != nullptr) aiControl->AlertUltimateMove();
}

// Takes the player's damage for this hit off the opponent's health; in training the health is left
// alone. A block lets a tenth through and a boosted fight multiplies by 1.2 plus the talent's
// value, so a value of 0.3 gives 1.5. The result is cut to a whole number but is at least 1: a
// blocked 57 costs 5, and a blocked 5 still costs 1.
void NpcControl::OnGetDame(const HitData& hit, bool blocked) {
    const BaseCharacter* player = opponent();
    const int d = hit.getDamage(player != nullptr ? player->Level : 0, GameManager::I().player());
    if (trainingMode) return;
    const float booster = isBoosterPower ? DataManager::I().GetTalentValue(ETalent::DMG_BOOSTER) + 1.2f : 1.0f;
    const float factor = blocked ? 0.1f : 1.0f;
    SetHP(_hp - static_cast<int>(std::max(factor * static_cast<float>(d) * booster, 1.0f)));
}

float NpcControl::LevelMaxKI() const { return currentPowerData().getMaxKI_NPC(); }

void NpcControl::DropPendingAction() {
    if (aiControl != nullptr) aiControl->ForceStopTask();
}

void NpcControl::EndCurrentAction() {
    if (aiControl != nullptr) aiControl->EndCurrentTask();
}

// Moves the opponent to its next power level in mid-fight, or does nothing when StepPowerLevel
// refuses. The skin is set again only if the new level uses another animator controller.
void NpcControl::PowerUpLevel() {
    if (!StepPowerLevel()) return;
    const CharacterInfo& info = currentPowerData();
    if (info.animatorController != previousPowerData().animatorController) ChangeAnimationController(OpponentSkin());
    maxKI = info.getMaxKI_NPC();
    // KI keeps its amount; setting it again applies it against the new maximum.
    SetKI(_ki);
    maxHP = info.getMaxHP_NPC();
    // Health already lost stays lost while the added maximum is gained: 700 of 1000 becomes 1200
    // when the new maximum is 1500.
    SetHP(maxHP + _hp - previousPowerData().getMaxHP_NPC());
    FinishPowerUp();
}

// Only starts the sequence; the base class's own OnDead runs at the end of it.
void NpcControl::OnDead() { BeginDeathSequence(); }

engine::Routine NpcControl::DeathSequence() {
    // The player's ultimate or ultra move plays to its end first.
    while (opponent() != nullptr && opponent()->isStrongSkill) co_await engine::NextFrame{};
    GameManager& game = GameManager::I();
    // In survival with opponents still to come, the next one is brought on and the player gets no
    // victory. Otherwise the player wins and the fight is closed. CheckEndSurvivalMode is asked in
    // survival mode only.
    if (game.gameMode == GameMode::SURVIVAL && !game.CheckEndSurvivalMode()) {
        FighterMatch::Current().ShowNewEnemy();
        ChangeState(deadState.get());
    } else {
        if (BaseCharacter* player = opponent()) player->OnWin();
        FighterMatch::Current().EndFight(true);
        ChangeState(deadState.get());
    }
    BaseCharacter::OnDead();
}

void NpcControl::OnWin() {
    // A change the AI ordered before the end must not take the opponent out of its victory.
    DropPendingAction();
    ChangeState(winState.get());
}

void NpcControl::ResetForRevive() {
    if (aiControl != nullptr) {
        // With an AI the return to idle goes through it, so that its orders are cancelled along
        // with the state change.
        aiControl->CancelAndIdle();
    } else {
        ChangeState(idleState.get());
    }
}

void NpcControl::OnPause() { PauseSounds(true); }

void NpcControl::OnResume() { PauseSounds(false); }

}  // namespace game
