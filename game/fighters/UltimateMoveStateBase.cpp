/*
 * Drives a finishing move from one clock, _runStateTime, which ExcuseState compares with the
 * record's times to release effects, move the fighter and launch the skill. Entry pays the KI and
 * may take over the camera; the skill then reports back through ReloadState. Once it reports a
 * hit, the clock no longer ends the move and a later message has to. Whatever entry, effects and
 * launch acquired is given back in ExitState, so leaving early by any route still passes through
 * the same cleanup.
 */
#include "game/fighters/UltimateMoveStateBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/battle/InputNote.h"
#include "game/battle/TutorialScene.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/core/GameManager.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/PlayerControl.h"
#include "game/fighters/StateHelpers.h"
#include "game/modes/SelectMapView.h"
#include "game/services/TrackingManager.h"

namespace game {

namespace {

// Null when no camera handle exists, so callers test the result before using it.
CameraFxHandle* Camera() { return CameraFxHandle::Exists() ? &CameraFxHandle::I() : nullptr; }

void Highlight(bool isPlayer, bool show) {
    if (InGameManager::Exists()) InGameManager::I().OnHightLightSkill(isPlayer, show);
}

void ShowBattleUI(bool show) {
    if (!InGameGUI::Exists()) return;
    if (show) {
        InGameGUI::I().OnShowUI();
    } else {
        InGameGUI::I().OnHideUI();
    }
}

void ShowPushButton(bool show) {
    if (InGameGUI::Exists() && InGameGUI::I().pushBtn != nullptr) InGameGUI::I().pushBtn->SetActive(show);
}

// Ends the camera focus. A game stopped meanwhile (the revive popup after the
// fighter died during its own move) stays stopped.
void EndFocus() {
    CameraFxHandle* cam = Camera();
    if (cam == nullptr) return;
    engine::World& world = engine::World::Current();
    // Read before ResetShow so that a zero found here can be put back afterwards. The opponent's
    // slow motion of 0.3 does not count as stopped.
    const bool stopped = world.timeScale() == 0;
    cam->ResetShow();
    if (stopped) world.SetTimeScale(0);
}

// Expects t from 0 to 1 and eases at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives
// 0.875.
float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2; }

}  // namespace

// Keeps the record's address rather than a copy, so the record must stay in place while this state
// is used. Clearing the other typed pointer makes rightProjectile() answer false here, and
// flashTime() answer 0 in the overload below.
void UltimateMoveStateBase::Load(const UltimateMoveData& record) {
    data_ = &record;
    ultimate_ = &record;
    ultra_ = nullptr;
    LoadPools();
}

void UltimateMoveStateBase::Load(const UltraMoveData& record) {
    data_ = &record;
    ultimate_ = nullptr;
    ultra_ = &record;
    LoadPools();
}

// Reads data_, so both Load overloads set it first. The rank projectiles are registered under the
// same player and rank-up condition that ChosenProjectile uses to pick them.
void UltimateMoveStateBase::LoadPools() {
    for (const auto& fx : data_->prepareFx) StateHelpers::RegisterPrefab(fighter_, fx.prefab, 1, kFxPoolLimit);
    for (const auto& fx : data_->auraFx) StateHelpers::RegisterPrefab(fighter_, fx.prefab, 1, kFxPoolLimit);
    StateHelpers::RegisterPrefab(fighter_, data_->projectile.prefab, 1, 1);
    if (isPlayer_ && data_->useDataWithRankUp) {
        for (const auto& p : data_->projectiles) StateHelpers::RegisterPrefab(fighter_, p.prefab, 1, 1);
    }
}

// A negative rank counts as 0, and a rank beyond the list falls back to the common projectile.
// With three entries, rank 2 takes the last one and rank 3 takes data_->projectile.
const Projectile& UltimateMoveStateBase::ChosenProjectile() const {
    const auto rank = static_cast<std::size_t>(std::max(0, fighter_.rankUp));
    if (isPlayer_ && data_->useDataWithRankUp && rank < data_->projectiles.size()) return data_->projectiles[rank];
    return data_->projectile;
}

BaseSkill* UltimateMoveStateBase::superSkill() const {
    engine::GameObject* object = superSkill_.object();
    return object != nullptr ? object->GetComponent<BaseSkill>() : nullptr;
}

// KI equal to the cost is enough. The player needs nothing more, while the opponent must also be
// on the ground, within range when the record sets one, and for an ultra be unlocked with a
// projectile to launch.
bool UltimateMoveStateBase::CanEnterState() {
    if (fighter_.KI() < data_->kiCost) return false;
    if (isPlayer_) return true;
    if (fighter_.moveHandler != nullptr && fighter_.moveHandler->isJump()) return false;
    if (data_->hasRanger) {
        const BaseCharacter* op = fighter_.opponent();
        if (op == nullptr) return false;
        const engine::Vec2 apart = op->transform().position() - fighter_.transform().position();
        if (apart.Magnitude() > data_->ranger) return false;
    }
    if (isUltra_) return !fighter_.LockUltraSkill && !data_->projectile.prefab.empty();
    return true;
}

// The same state object serves every entry, so the marks of the previous move are wiped before
// either side's setup runs. The held effect lists are not touched here because ExitState has
// already emptied them.
void UltimateMoveStateBase::EnterState() {
    _runStateTime = 0;
    spawnPrepareFxIndex = 0;
    spawnAuraFxIndex = 0;
    _isSpawnProjectile = false;
    _hitUltimateMove = false;
    alerted_ = false;
    flashMoving_ = false;
    flashElapsed_ = 0;
    // A negative value makes the opponent's first push due as soon as a hit is reported.
    _pushUltimateMoveSpd = -1;
    _launches = 0;
    superSkill_ = {};
    _cinematic = false;
    if (isPlayer_) {
        EnterPlayer();
    } else {
        EnterOpponent();
    }
}

void UltimateMoveStateBase::EnterPlayer() {
    fighter_.ForceFacingEnemy();
    fighter_.SetKI(fighter_.KI() - data_->kiCost);
    fighter_.PlaySound(SoundIndex::FINAL_SKILL_CHARGE);
    const auto rank = static_cast<std::size_t>(std::max(0, fighter_.rankUp));
    fighter_.PlayAnimation(data_->useDataWithRankUp && rank < data_->anims.size() ? data_->anims[rank] : data_->anim);
    // The direction is fixed at entry. Effects and the launch reuse it later, even if the opponent
    // has moved since.
    atkDirection = fighter_.GetOpDirection();
    ShowBattleUI(false);
    Highlight(true, true);
    auto& player = static_cast<PlayerControl&>(fighter_);
    player.VibrateMedium();
    _cinematic = true;
    if (CameraFxHandle* cam = Camera()) {
        cam->ShowP1(data_->zoomSize, true);
        cam->skipUseFightSpace = true;
    }
    resetView = false;
    // The view returns 0.2 seconds before the launch: a projectile due at 1.5 gives 1.3. One due
    // before 0.2 gives a negative time, so the view returns on the first frame.
    timeResetView = ChosenProjectile().timeCreate - kResetViewLead;
    if (InputNote::Exists()) {
        const CharacterInfo& info = fighter_.currentPowerData();
        if (isUltra_) {
            InputNote::I().coolDownUltra.Active(info.UltraCoolDown(fighter_.Level), true);
        } else {
            InputNote::I().coolDownWavo.Active(info.UltimateCoolDown(fighter_.Level), true);
        }
    }
    // NPCMoveState::WantsToJump reads this flag and refuses to jump while it is set.
    fighter_.isStrongSkill = true;
}

bool UltimateMoveStateBase::CinematicLevel() {
    const bool finalBoss = GameManager::Exists() && GameManager::I().isFinalBoss(SelectMapView::LevelSelected());
    return finalBoss || (TutorialScene::isTutorial() && !TutorialScene::isTutorialUI());
}

void UltimateMoveStateBase::EnterOpponent() {
    fighter_.isStrongSkill = true;
    fighter_.SetKI(fighter_.KI() - data_->kiCost);
    fighter_.PlaySound(SoundIndex::FINAL_SKILL_CHARGE);
    fighter_.ForceFacingEnemy();
    fighter_.PlayAnimation(data_->anim);
    atkDirection = fighter_.GetOpDirection();
    // When a highlight is already running, the move goes ahead without its own cinematic.
    // _cinematic then stays false, and the launch and exit leave the camera and interface alone.
    const bool highlightRunning = InGameManager::Exists() && InGameManager::I().isHightLightSkill();
    if (highlightRunning || !CinematicLevel()) return;
    _cinematic = true;
    engine::World::Current().SetTimeScale(kOpponentSlowMotion);
    if (CameraFxHandle* cam = Camera()) {
        cam->ShowP2(data_->zoomSize, false);
        cam->skipUseFightSpace = true;
    }
    Highlight(false, true);
    ShowBattleUI(false);
}

// The flags are tested in order of weight: a lost clash outranks the end of the skill, which
// outranks a hit. Messages of another type are ignored.
void UltimateMoveStateBase::ReloadState(const ReloadStateParam* param) {
    const auto* message = dynamic_cast<const SuperSkillReloadParam*>(param);
    if (message == nullptr) return;
    if (message->isLosehitFight) {
        ShowPushButton(false);
        if (const HitData* hit = fighter_.GetHitData(LosingHit())) {
            fighter_.OnGetHit(*hit, engine::Vec3{});
        } else {
            engine::LogWarning("hero: " + fighter_.gameObject().name() + " has no record for a lost clash");
            // Without a hit record the fighter must still leave, since after a reported hit
            // CheckNextState would not time the move out.
            fighter_.ChangeState(fighter_.idleState.get());
        }
        return;
    }
    if (message->isEndSkill) {
        fighter_.ChangeState(fighter_.idleState.get());
        return;
    }
    if (message->isHitSuperSkill) {
        // From now on CheckNextState ignores endTime, and ExcuseState starts pushing the skill.
        _hitUltimateMove = true;
        if (isPlayer_ && !TutorialScene::isTutorial()) ShowPushButton(true);
    }
}

void UltimateMoveStateBase::SpawnFx(const ParticleEffect& fx, std::vector<engine::PooledHandle>& keep) {
    engine::PooledHandle handle = StateHelpers::SpawnAligned(fighter_, fx, atkDirection);
    // Effects that destroy themselves are not held, so ReturnHeld does not hand them back a second
    // time. An empty handle is dropped.
    if (handle && !fx.isAutoDestroy) keep.push_back(handle);
}

// Finds the point flashDelta away from the opponent on the fighter's own side. With the fighter at
// x 0, the opponent at 300 and a delta of 50, the result is 250. Without an opponent the fighter
// stays where it is.
engine::Vec2 UltimateMoveStateBase::FlashTarget() const {
    const BaseCharacter* op = fighter_.opponent();
    if (op == nullptr) return fighter_.transform().position();
    const engine::Vec2 opAt = op->transform().position();
    const engine::Vec2 own = fighter_.transform().position();
    return opAt + (own - opAt).Normalized() * data_->flashDelta;
}

// Needs flashTime() above zero, which ExcuseState checks before starting the glide. Progress is
// capped at 1, so the last step lands exactly on flashTo_, and the launch follows in that same
// frame. Depth is kept.
void UltimateMoveStateBase::UpdateFlashMove(float dt) {
    flashElapsed_ += dt;
    const float t = std::min(1.0f, flashElapsed_ / flashTime());
    const engine::Vec2 at = flashFrom_ + (flashTo_ - flashFrom_) * EaseInOutQuad(t);
    const float z = fighter_.transform().position().z;
    fighter_.transform().SetPosition({at.x, at.y, z});
    if (t >= 1) {
        flashMoving_ = false;
        SpawnProjectile();
    }
}

void UltimateMoveStateBase::ExcuseState() {
    const float dt = StateHelpers::FrameTime();
    const bool inWindow = _runStateTime < data_->chargeEnergyTime;
    // Opens the fighter to dash attacks during the charge only. NPCDashState::CanEnterState reads
    // this flag on the player.
    fighter_.canBeDashAtk = inWindow;
    if (isPlayer_ && inWindow && !alerted_) {
        alerted_ = true;
        if (BaseCharacter* op = fighter_.opponent()) op->AlertUltimateMove();
    }
    // The loop stops at the first effect not yet due, so the list has to be ordered by timeCreate:
    // with times 0.1, 0.5 and 0.3, the third waits for the second. The index remembers where to
    // resume, so no effect appears twice.
    for (int i = spawnAuraFxIndex; i < static_cast<int>(data_->auraFx.size()); ++i) {
        if (!(data_->auraFx[static_cast<std::size_t>(i)].timeCreate < _runStateTime)) break;
        SpawnFx(data_->auraFx[static_cast<std::size_t>(i)], auraFxSpawn);
        spawnAuraFxIndex = i + 1;
    }
    const auto rank = static_cast<std::size_t>(std::max(0, fighter_.rankUp));
    if (isPlayer_ && data_->useDataWithRankUp) {
        // With rank-up data a single preparation effect is used, the one at the fighter's rank,
        // and the index serves merely as a mark that it has appeared.
        if (spawnPrepareFxIndex == 0 && rank < data_->prepareFx.size() && data_->prepareFx[rank].timeCreate < _runStateTime) {
            SpawnFx(data_->prepareFx[rank], prepareFxSpawn);
            spawnPrepareFxIndex = 1;
        }
    } else {
        for (int i = spawnPrepareFxIndex; i < static_cast<int>(data_->prepareFx.size()); ++i) {
            if (!(data_->prepareFx[static_cast<std::size_t>(i)].timeCreate < _runStateTime)) break;
            SpawnFx(data_->prepareFx[static_cast<std::size_t>(i)], prepareFxSpawn);
            spawnPrepareFxIndex = i + 1;
        }
    }
    // While the glide runs, the launch belongs to UpdateFlashMove and the branch below must not
    // start another.
    if (flashMoving_) {
        UpdateFlashMove(dt);
    } else if (!_isSpawnProjectile && _launches == 0 && _runStateTime > ChosenProjectile().timeCreate) {
        if (data_->flash) {
            // Only the player's ultimate with a positive flash time glides. Every other teleport
            // happens at once, which also avoids dividing by a zero time.
            if (isPlayer_ && !isUltra_ && flashTime() > 0) {
                flashMoving_ = true;
                flashElapsed_ = 0;
                flashFrom_ = fighter_.transform().position();
                flashTo_ = FlashTarget();
            } else {
                const engine::Vec2 to = FlashTarget();
                fighter_.transform().SetPosition({to.x, to.y, fighter_.transform().position().z});
                if (isPlayer_ && Camera() != nullptr) Camera()->Flash();
            }
        }
        if (!flashMoving_) SpawnProjectile();
    }
    if (isPlayer_ && !resetView && _runStateTime > timeResetView) {
        resetView = true;
        EndFocus();
    }
    if (_hitUltimateMove) {
        if (isPlayer_) {
            if (static_cast<PlayerControl&>(fighter_).inputCtr.screenTab) {
                if (BaseSkill* skill = superSkill()) skill->OwnerPushSpeed(data_->pushSpeed);
                if (TrackingManager::Exists()) TrackingManager::I().TrackEvent("PUSH_BTN");
            }
        } else if (_pushUltimateMoveSpd < 0) {
            // Holds a countdown in seconds rather than a speed: the random wait before the next
            // push, at most 0.4.
            _pushUltimateMoveSpd = engine::World::Current().RandomStream(AIControl::kRandomStream).Range(0.0f, kMaxOpponentPushGap);
            if (BaseSkill* skill = superSkill()) skill->OwnerPushSpeed(data_->pushSpeed);
        } else {
            // A wait of 0.25 with frames of 0.1 runs 0.15, 0.05, -0.05, and the push comes on the
            // frame after that.
            _pushUltimateMoveSpd -= dt;
        }
    }
    // Advanced last, so all tests in a frame see the time at its start. The first frame sees 0,
    // and an effect timed at 0 appears on the second because the comparison is strict.
    _runStateTime += dt;
}

void UltimateMoveStateBase::SpawnProjectile() {
    // The teleport may complete after the state was left: only a current state launches.
    if (fighter_.currentState() != this || _launches > 0) return;
    // The opponent's focus lasts until the launch. The player's is ended by timeResetView instead.
    if (!isPlayer_ && _cinematic) EndFocus();
    fighter_.PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
    const Projectile& chosen = ChosenProjectile();
    engine::Vec2 right = atkDirection;
    // An ultimate keeps the entry direction. A player's aiming ultra points from the spawn
    // position to where the opponent is now, an ultra that does not aim goes along positive x, and
    // the remaining cases keep the entry direction.
    if (isUltra_) {
        if (isPlayer_ && rightProjectile() && fighter_.opponent() != nullptr) {
            const engine::Vec2 from = fighter_.CalculatorSpawnPosition(chosen.offset);
            right = (engine::Vec2(fighter_.opponent()->transform().position()) - from).Normalized();
        } else if (!rightProjectile()) {
            right = {1, 0};
        }
    }
    superSkill_ = StateHelpers::LaunchProjectile(fighter_, chosen, right);
    _launches += 1;
    _isSpawnProjectile = true;
    // Held with the aura effects so that ExitState returns the skill object together with them.
    if (superSkill_ && !chosen.isAutoDestroy) auraFxSpawn.push_back(superSkill_);
    // Preparation effects end at the launch, while aura effects stay until the state is left.
    ReturnHeld(prepareFxSpawn);
    StateHelpers::ShakeCamera();
}

void UltimateMoveStateBase::ReturnHeld(std::vector<engine::PooledHandle>& held) {
    if (fighter_.effectSpam != nullptr) fighter_.effectSpam->DespawnPrefabs(held);
    // Cleared even when there is no effectSpam, so old handles cannot leak into the next entry.
    held.clear();
}

// This is the way out for a move that never connects. After a hit, ReloadState ends it.
void UltimateMoveStateBase::CheckNextState() {
    if (!_hitUltimateMove && _runStateTime > data_->endTime) fighter_.ChangeState(fighter_.idleState.get());
}

void UltimateMoveStateBase::ExitState() {
    flashMoving_ = false;  // a teleport still running dies with the state
    fighter_.canBeDashAtk = false;
    ReturnHeld(auraFxSpawn);
    ReturnHeld(prepareFxSpawn);
    fighter_.isStrongSkill = false;
    if (isPlayer_) {
        // A clash that ended (won, or the move cut short) leaves no prompt behind.
        ShowPushButton(false);
        ShowBattleUI(true);
        EndFocus();
        Highlight(true, false);
        if (CameraFxHandle* cam = Camera()) cam->skipUseFightSpace = false;
        static_cast<PlayerControl&>(fighter_).VibrateMedium();
        return;
    }
    // The AI task is closed whether or not this entry had a cinematic.
    if (auto* ai = static_cast<NpcControl&>(fighter_).aiControl) ai->CompleteTask();
    if (_cinematic) {
        EndFocus();
        if (CameraFxHandle* cam = Camera()) cam->skipUseFightSpace = false;
        Highlight(false, false);
        ShowBattleUI(true);
    }
}

}  // namespace game
