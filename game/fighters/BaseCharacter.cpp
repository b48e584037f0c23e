/*
 * Carries a blow from attacker to target and keeps each fighter's state, stats and facing in step
 * with it. hitOpponent runs on the attacker: it finds the hit record, tells the attacker's own
 * state how the blow fared and hands it to the target's OnGetHit, which sorts it into a block, a
 * counter or damage with a reaction. Stats are read from the record in levelPowerInfo that
 * currentPowerLevel selects, so the list has to be filled before MakeFighter, and a change of
 * level needs FinishPowerUp for the copied values to follow.
 */
#include "game/fighters/BaseCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/serial/Format.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/Hub.h"
#include "game/battle/InGameManager.h"
#include "game/core/AudioHandle.h"
#include "game/core/DataManager.h"
#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/fighters/GhostEffect.h"
#include "game/fighters/HitReactionState.h"

namespace game {

namespace {

// The record every query falls back on when a fighter was made without any
// stats (a broken template or asset): it fights as an empty shell instead of
// reading past the end of its list.
const CharacterInfo& EmptyRecord() {
    static const CharacterInfo empty;
    return empty;
}

// Once the match has a result no blow lands any more, whoever deals it.
bool MatchDecided() { return InGameManager::Exists() && InGameManager::I().result().has_value(); }

}  // namespace

BaseCharacter::~BaseCharacter() = default;

// ---------------------------------------------------------------- derived

float BaseCharacter::LevelMaxKI() const { return currentPowerData().getMaxKI(); }

const CharacterInfo& BaseCharacter::currentPowerData() const {
    if (levelPowerInfo.empty()) return EmptyRecord();
    // The level is clamped on reading, so a level outside the list picks the nearest record: with
    // three records, level 5 reads record 2.
    const int i = std::clamp(currentPowerLevel, 0, static_cast<int>(levelPowerInfo.size()) - 1);
    return levelPowerInfo[static_cast<std::size_t>(i)];
}

CharacterInfo& BaseCharacter::currentPowerData() {
    // A writable reference must not lead to the shared empty record, so an empty list gets a
    // record of its own first.
    if (levelPowerInfo.empty()) levelPowerInfo.emplace_back();
    const int i = std::clamp(currentPowerLevel, 0, static_cast<int>(levelPowerInfo.size()) - 1);
    return levelPowerInfo[static_cast<std::size_t>(i)];
}

const CharacterInfo& BaseCharacter::previousPowerData() const {
    if (levelPowerInfo.empty()) return EmptyRecord();
    // Level 2 gives record 1; level 0 has no predecessor and gives record 0, the current one.
    const int i = std::clamp(currentPowerLevel - 1, 0, static_cast<int>(levelPowerInfo.size()) - 1);
    return levelPowerInfo[static_cast<std::size_t>(i)];
}

bool BaseCharacter::Flip() const { return bodyTrans != nullptr && bodyTrans->localScale.x < 0; }

engine::Vec2 BaseCharacter::Up() const { return bodyTrans != nullptr ? bodyTrans->up() : engine::Vec2::Up(); }

void BaseCharacter::SetHP(int value) {
    // Compared before _hp is overwritten, so that only a loss shows the hit; healing or an equal
    // value does not.
    if (value < _hp && hub) hub->ShowHit();
    _hp = value;
    if (_hp < 1) {
        // The virtual OnDead runs on each call that leaves health below 1, not just the first;
        // BeginDeathSequence is what keeps a repeat from starting a second sequence.
        OnDead();
    } else if (hub) {
        hub->SetHp(maxHP > 0 ? static_cast<float>(_hp) / static_cast<float>(maxHP) : 0.0f);
    }
}

void BaseCharacter::SetKI(float value) {
    // Fighting stats far out of their range (a damaged record) must not drive
    // KI past what the formulas and the hub can hold.
    _ki = std::isfinite(value) ? std::clamp(value, -kMostKi, kMostKi) : 0.0f;
    if (hub) hub->SetKi(_ki, maxKI);
}

// ---------------------------------------------------------------- virtual operations

void BaseCharacter::Reborn() {
    const float recover = DataManager::I().GetTalentValue(ETalent::RECOVER);
    // The talent adds to a base share of 0.3: with a talent value of 0 and maxHP 1000 the fighter
    // returns with 300. The cast drops any fraction.
    SetHP(static_cast<int>((recover + 0.3f) * static_cast<float>(maxHP)));
    _isDead = false;
    isStrongSkill = false;
    // Without this reset BeginDeathSequence would return early and the next death would have no
    // sequence.
    isIEDead = false;
}

void BaseCharacter::PlayAnimation(const std::string& name) {
    if (animator != nullptr) animator->Play(name);
}

void BaseCharacter::PlaySound(SoundIndex id) {
    if (audioHandle != nullptr) audioHandle->PlaySound(id);
}

void BaseCharacter::OnGetHit(const HitData& hit, engine::Vec3 point) {
    if (MatchDecided()) return;
    ReceiveHit(hit, point, false);
}

void BaseCharacter::ReceiveHit(const HitData& hit, engine::Vec3 point, bool counterReply) {
    switch (hit.hitType) {
        case HitType::Broken:
            // A broken hit goes past the block and counter tests of OnGetReactingHit: it takes
            // unblocked damage and uses the normal hit reaction.
            OnGetBrokenHit(hit, point);
            break;
        case HitType::Hard:
            OnGetReactingHit(hit, point, hitHardState.get(), false, counterReply);
            break;
        case HitType::Normal:
        default:
            OnGetReactingHit(hit, point, hitNormalState.get(), true, counterReply);
            break;
    }
    // Runs after the blow is dealt with, whatever came of it, so a blocked or countered blow with
    // a direction shakes the camera too.
    if (hit.hitDirection != HitDirection::None) {
        if (CameraFxHandle::Exists()) CameraFxHandle::I().ShakeShort();
        OnHitFeedback();
    }
}

void BaseCharacter::hitOpponent(engine::Vec3 point) {
    BaseCharacter* target = opponent();
    if (target == nullptr) return;
    // A fighter already beaten may still have an attack box out this frame.
    if (_hp < 1 || MatchDecided()) return;
    // A super move does not connect with an opponent in a combo step; the blow ends here, with no
    // damage, effect or report to either state.
    if (stateID() == StateID::SuperMoveStateID && target->stateID() == StateID::AtkComboStateID) return;

    const HitData* found = GetHitData(currentHitDataIndex);
    if (found == nullptr) {
        engine::LogError("[Fighter] " + gameObject().name() + " has no hit record " +
                         HitDataIndexNameText(currentHitDataIndex) + "; the blow is dropped");
        return;
    }
    // A copy: the reactions below may change the power level and so the list.
    const HitData hit = *found;
    const bool attackerInCombo = stateID() == StateID::AtkComboStateID;

    // The outcome is foreseen here because the attacker's effects and report come before the
    // target acts. It uses the same conditions as OnGetReactingHit; if the two drift apart, a
    // countered blow could be reported as landed.
    const bool countered =
        target->canCounterAtk && target->stateID() == StateID::CounterStateID && hit.canCounter;
    if (!countered) {
        if (target->stateID() == StateID::BlockStateID && !hit.canBreakBlock) {
            // The arguments are landed, then blocked. A combo step stops its lunge on this and
            // gains no KI for it.
            const AtkReloadParam blocked(false, true);
            if (currentState_ != nullptr) currentState_->ReloadState(&blocked);
            if (attackerInCombo) {
                if (effectSpam != nullptr) effectSpam->SpawnBlockFX(target->transform().position());
                PlaySound(SoundIndex::HIT_3);
            }
        } else {
            if (!hit.hitFx.empty() && effectSpam != nullptr) {
                // The effect is set 10 units past the contact point, in the direction of the
                // target.
                const engine::Vec2 toTarget =
                    engine::Vec2(target->transform().position() - transform().position()).Normalized();
                (void)effectSpam->SpawnPrefab(hit.hitFx, point + engine::Vec3(toTarget * 10.0f), 0);
            }
            PlaySound(hit.hitSound);
            if (attackerInCombo && currentState_ != nullptr) {
                const AtkReloadParam landed(true, false);
                currentState_->ReloadState(&landed);
            }
        }
    }
    // The push is told of contact with a null parameter, even when the blow was blocked or
    // countered.
    if (currentHitDataIndex == HitDataIndexName::SUPER_ATK_PUSH && currentState_ != nullptr) {
        currentState_->ReloadState(nullptr);
    }
    // Last, because a counter sends its reply straight back and may change the attacker's state;
    // the reports above have to reach the state that struck the blow.
    target->OnGetHit(hit, point);
}

void BaseCharacter::OnDead() {
    _isDead = true;
    if (hub) hub->SetHp(0);
}

// ---------------------------------------------------------------- the road of a hit

void BaseCharacter::OnGetNormalHit(const HitData& hit, engine::Vec3 point) {
    OnGetReactingHit(hit, point, hitNormalState.get(), true, false);
}

void BaseCharacter::OnGetHardHit(const HitData& hit, engine::Vec3 point) {
    OnGetReactingHit(hit, point, hitHardState.get(), false, false);
}

void BaseCharacter::OnGetBrokenHit(const HitData& hit, engine::Vec3 point) {
    (void)point;
    OnGetDame(hit, false);
    SetHitReaction(hitNormalState.get(), hit);
}

void BaseCharacter::OnGetReactingHit(const HitData& hit, engine::Vec3 point, BasicState* reaction,
                                     bool spawnCounterFx, bool counterReply) {
    // Tested before the counter. A blocked blow still goes through OnGetDame, flagged as blocked,
    // and the guard is reloaded instead of giving way to a reaction.
    if (stateID() == StateID::BlockStateID) {
        OnGetDame(hit, true);
        if (currentState_ != nullptr) currentState_->ReloadState(nullptr);
        return;
    }
    if (!counterReply && canCounterAtk && stateID() == StateID::CounterStateID && hit.canCounter) {
        // The counter lands instead: no damage here, the reply goes to the attacker.
        BaseCharacter* attacker = opponent();
        const HitData* reply = GetHitData(HitDataIndexName::COUNTER);
        if (reply == nullptr) {
            engine::LogError("[Fighter] " + gameObject().name() +
                             " has no hit record COUNTER; the counter deals nothing");
        }
        const HitData replyCopy = reply != nullptr ? *reply : HitData{};
        // The reply enters through ReceiveHit with counterReply set, so the attacker may still
        // block it but cannot counter it. Without a COUNTER record the incoming blow is still
        // stopped, and nothing is sent back.
        if (reply != nullptr && attacker != nullptr) attacker->ReceiveHit(replyCopy, engine::Vec3{}, true);
        if (currentState_ != nullptr) currentState_->ReloadState(nullptr);
        if (spawnCounterFx && reply != nullptr && !replyCopy.hitFx.empty() && effectSpam != nullptr &&
            attacker != nullptr) {
            const engine::Vec2 toAttacker =
                engine::Vec2(attacker->transform().position() - transform().position()).Normalized();
            (void)effectSpam->SpawnPrefab(replyCopy.hitFx, point + engine::Vec3(toAttacker), 0);
        }
        return;
    }
    // Damage comes before the reaction: it may bring the fighter down, and SetHitReaction then
    // sees _isDead if it is already set.
    OnGetDame(hit, false);
    SetHitReaction(reaction, hit);
}

void BaseCharacter::SetHitReaction(BasicState* state, const HitData& hit) {
    if (state == nullptr) return;
    // Stored before the reload or entry below, so the reaction already holds this blow's data when
    // it starts.
    if (auto* reaction = dynamic_cast<HitReactionState*>(state)) reaction->hitData = hit;
    // A second blow during the same reaction restarts it in place, without ExitState, EnterState
    // or the OnStateChanged notice that ChangeState would bring.
    if (currentState_ == state) {
        state->ReloadState(nullptr);
    } else if (!_isDead) {
        ChangeState(state);
    }
}

// ---------------------------------------------------------------- state machine

void BaseCharacter::ChangeState(BasicState* next) {
    if (_isDead || next == nullptr) return;
    // The old state leaves while it is still the current one, and the pointer moves before
    // EnterState, so stateID() already names the new state there. Passing the current state is
    // accepted: it is left and entered again.
    if (currentState_ != nullptr) currentState_->ExitState();
    currentState_ = next;
    next->EnterState();
    OnStateChanged(next->ID());
}

// ---------------------------------------------------------------- offered to others

const HitData* BaseCharacter::GetHitData(HitDataIndexName index) const {
    // The search covers the current power level alone, so a record may exist at one level and be
    // null at another. The pointer leads into levelPowerInfo and should not be kept across changes
    // to that list.
    return currentPowerData().FindHitData(index);
}

engine::Vec3 BaseCharacter::CalculatorSpawnPos(engine::Vec3 offset) {
    if (tmpTrans == nullptr) return transform().position() + offset;
    // The anchor is a child of the body, so the offset follows its mirroring and rotation: with an
    // unrotated body facing left, an x offset of 50 lands 50 to the left. The anchor is shared,
    // and each call moves it; keep the returned position, not the transform.
    tmpTrans->localPosition = offset;
    return tmpTrans->position();
}

void BaseCharacter::OnRightBody() {
    if (bodyTrans != nullptr) bodyTrans->SetRotationZ(0);
}

void BaseCharacter::ChangeAnimationController(const std::string& skin) {
    if (animator == nullptr) return;
    const std::string& set = currentPowerData().animatorController;
    // The skeleton goes first, since a skin belongs to the skeleton it is chosen from. An empty
    // set name keeps the present skeleton and changes the skin alone.
    if (!set.empty()) animator->SetSkeleton(std::string(kSkeletonFolder) + set);
    animator->ChangeSkin(skin);
}

// ---------------------------------------------------------------- facing

void BaseCharacter::SetFacing(bool right, bool storeFacing) {
    // Without storeFacing the body turns but isFacingRight keeps its value, and GetAtkDirection on
    // the ground goes by that stored value, not by the scale.
    if (storeFacing) isFacingRight = right;
    if (bodyTrans != nullptr) bodyTrans->localScale = {right ? 1.0f : -1.0f, 1, 1};
    OnRightBody();
}

void BaseCharacter::UpdateFacingEnemy() {
    if (BaseCharacter* op = opponent()) SetFacing(op->transform().position().x > transform().position().x, true);
}

// A direction with x of 0, such as straight up, counts as right.
void BaseCharacter::UpdateFacingEnemy(engine::Vec2 direction) { SetFacing(direction.x >= 0, true); }

void BaseCharacter::ForceFacingEnemy() {
    if (BaseCharacter* op = opponent()) SetFacing(op->transform().position().x > transform().position().x, false);
}

void BaseCharacter::StopFacingEnemy() { OnRightBody(); }

engine::Vec2 BaseCharacter::GetAtkDirection() const {
    // A fighter without a motion controller counts as grounded. On the ground the attack runs
    // along the body's own right axis, so it follows a tilt; in the air it heads straight for the
    // opponent.
    const bool grounded = moveHandler == nullptr || !moveHandler->isJump();
    if (grounded) {
        const engine::Vec2 right = bodyTrans != nullptr ? bodyTrans->right() : engine::Vec2::Right();
        return isFacingRight ? right : -right;
    }
    return GetOpDirection();
}

engine::Vec2 BaseCharacter::GetOpDirection() const {
    const BaseCharacter* op = opponent();
    if (op == nullptr) return isFacingRight ? engine::Vec2::Right() : engine::Vec2::Left();
    return engine::Vec2(op->transform().position() - transform().position()).Normalized();
}

// ---------------------------------------------------------------- creation

void BaseCharacter::MakeFighter(const std::string& namePrefix) {
    engine::GameObject& self = gameObject();
    // The name comes first because the log lines of this class identify the fighter by it.
    self.SetName(namePrefix + currentPowerData().fighterName);
    _trans = &transform();
    engine::GameObject* body = self.Find("BODY");
    if (body == nullptr) {
        engine::LogError("[Fighter] " + self.name() + " has no child BODY; the fighter uses its own transform");
        bodyTrans = _trans;
    } else {
        bodyTrans = &body->transform();
    }
    // Created under the body, so bodyTrans has to be settled by now; CalculatorSpawnPos relies on
    // this parent for its mirroring.
    engine::GameObject& anchor = world().CreateObject("tmpTrans", &bodyTrans->gameObject());
    anchor.transform().localPosition = {};
    anchor.transform().localScale = {1, 1, 1};
    tmpTrans = &anchor.transform();

    effectSpam = GetComponent<FighterEffectSpam>();
    if (effectSpam != nullptr) effectSpam->Init();
    audioHandle = GetComponent<AudioHandle>();
    if (audioHandle != nullptr) audioHandle->InitAudio(currentPowerData().soundData);
    ghostEffect = GetComponentInChildren<GhostEffect>(true);
    animator = GetComponent<FighterAnimator>();
    moveHandler = GetComponent<FighterMoveController2D>();
    if (moveHandler != nullptr) {
        // The callback holds a Ref instead of the raw pointer, so a landing after the effect
        // spawner is gone does nothing.
        engine::Ref<FighterEffectSpam> spawner(effectSpam);
        moveHandler->becameGroundedAction = [spawner] {
            if (spawner) spawner->SpawnJumpFX();
        };
    }
    if (body != nullptr) {
        if (engine::GameObject* sprite = body->Find("SPRITE")) sprite->transform().localScale = {kSpriteScale, kSpriteScale, 1};
        // Facing is the sign of the body's x scale, so its size is reduced to 1 while the sprite
        // below it carries the drawn size: (-2, 3) becomes (-1, 1). Without a BODY child the
        // fighter's own scale is left alone.
        engine::Vec3& s = bodyTrans->localScale;
        s = {s.x < 0 ? -1.0f : 1.0f, s.y < 0 ? -1.0f : 1.0f, s.z};
    }
}

void BaseCharacter::LoadStateData() {
    for (BasicState* state : {idleState.get(), moveState.get(), atkComboState[0].get(), atkComboState[1].get(),
                              atkComboState[2].get(), atkComboState[3].get(), dashState.get(), superMoveState.get(),
                              counterState.get(), normalMoveState.get(), ultimateMoveState.get(),
                              ultraMoveState.get()}) {
        // Slots a side leaves empty are skipped, so MakeFSM has to fill the others before this
        // runs. It runs again on each power-up, and the states then copy the new level's data.
        if (state != nullptr) state->LoadData();
    }
    if (effectSpam == nullptr) return;
    for (const HitData& hit : currentPowerData().hitDataList) {
        if (!hit.hitFx.empty()) effectSpam->AddNewPrefab(hit.hitFx, 3, 10);
    }
}

bool BaseCharacter::StepPowerLevel() {
    currentPowerLevel += 1;
    // With three records, level 1 becomes 2 and returns true; level 2 becomes 3, falls back to 2
    // and returns false. An empty list stays at 0.
    if (currentPowerLevel < static_cast<int>(levelPowerInfo.size())) return true;
    currentPowerLevel = std::max(0, static_cast<int>(levelPowerInfo.size()) - 1);
    return false;
}

void BaseCharacter::FinishPowerUp() {
    // def is a copy, as is the states' data, so this has to come after currentPowerLevel has been
    // raised; before that, it would load the old level again.
    def = currentPowerData().def;
    LoadStateData();
    ReloadSounds();
}

void BaseCharacter::ReloadSounds() {
    // A muted sound player is passed over and does not take the new level's sounds here.
    if (audioHandle != nullptr && !audioHandle->isMute) audioHandle->LoadAudio(currentPowerData().soundData);
}

void BaseCharacter::PauseSounds(bool pause) {
    if (audioHandle == nullptr) return;
    if (pause) {
        audioHandle->PauseSound(SoundIndex::KI_CHARGE_LOOP);
    } else {
        audioHandle->ResumeSound(SoundIndex::KI_CHARGE_LOOP);
    }
}

void BaseCharacter::BeginDeathSequence() {
    if (isIEDead) return;
    // Set before the routine starts, so that further damage during the sequence cannot start
    // another. It is separate from _isDead, which makes ChangeState refuse every state: the base
    // OnDead sets that at the end, leaving the sequence free to change states until then.
    isIEDead = true;
    StartCoroutine(DeathSequence());
}

std::string BaseCharacter::DumpLine() const {
    const engine::Vec3 p = transform().position();
    // KI is cut to a whole number while positions are rounded: 4.9 prints as 4 for KI and as 5 for
    // a position.
    return engine::Format("{0} hp {1}/{2} ki {3}/{4} state {5} power {6} pos ({7}, {8}){9}", gameObject().name(), _hp,
                          maxHP, static_cast<int>(_ki), static_cast<int>(maxKI), static_cast<int>(stateID()),
                          currentPowerLevel, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                          _isDead ? " dead" : "");
}

}  // namespace game
