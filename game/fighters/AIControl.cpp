/*
 * Chooses what the opponent does next, in two layers: a task says what it wants, and a state
 * change carries it out. Idle thinking draws a task when there is none, then turns it into a move,
 * a walk into range or a charge. The other thinking methods answer from within a state, mostly by
 * changing state directly or by setting a new task and returning to idle. InitData must run first,
 * since it finds the parent and loads the percentages and ranges that the decisions compare
 * against. A delayed change sets isChangingState, which holds off most thinking until it lands.
 */
#include "game/fighters/AIControl.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/battle/InGameManager.h"
#include "game/battle/MapInfo.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/fighters/AIStateHooks.h"
#include "game/fighters/NpcControl.h"

namespace game {

const char* TaskIndexName(TaskIndex task) {
    switch (task) {
        case TaskIndex::None: return "None";
        case TaskIndex::WantToAtk: return "WantToAtk";
        case TaskIndex::WantToStrongAtk: return "WantToStrongAtk";
        case TaskIndex::WantToCounter: return "WantToCounter";
        case TaskIndex::WantToUltimateMove: return "WantToUltimateMove";
        case TaskIndex::WantToTransform: return "WantToTransform";
        case TaskIndex::WantToChargeEnergy: return "WantToChargeEnergy";
        case TaskIndex::WantToNormalMove: return "WantToNormalMove";
        case TaskIndex::WantToUltraMove: return "WantToUltraMove";
    }
    return "?";
}

namespace {

AIStateHooks* Hooks(BasicState* state) { return dynamic_cast<AIStateHooks*>(state); }

}  // namespace

void AIControl::InitData() {
    _mTrans = &transform();
    _currentMap = engine::Ref<MapInfo>(MapInfo::Find());
    _parent = GetComponent<NpcControl>();
    currentTask = TaskIndex::None;
    const int level = GameManager::I().GetEnemyAILevel();
    if (const ConfigAIRecord* row = ConfigDataManager::AI(level)) {
        // A copy, so the rates and ranges stay as they are until InitData runs again.
        aiParam = *row;
    } else {
        engine::LogError("[AI] no AI record for level " + std::to_string(level) + "; the opponent never acts");
        aiParam = ConfigAIRecord{};
    }
    normalMoveCount = 0;
}

// ---------------------------------------------------------------- primitives

void AIControl::ExecuteState(BasicState* state, float delay) {
    // At most one delayed change is pending: a newer one replaces the older, which then never
    // lands.
    StopCoroutine(pendingChange_);
    pendingChange_ = StartCoroutine(DelayedChange(state, delay));
}

engine::Routine AIControl::DelayedChange(BasicState* state, float delay) {
    isChangingState = true;
    co_await engine::WaitForSeconds{delay};
    // Cleared before the change, so the state being entered can already think.
    isChangingState = false;
    if (_parent != nullptr) _parent->ChangeState(state);
}

void AIControl::ForceExecuteState(BasicState* state) {
    if (_parent != nullptr) _parent->ChangeState(state);
}

void AIControl::ForceChangeTask(TaskIndex task) {
    currentTask = task;
    if (_parent != nullptr) _parent->ChangeState(_parent->idleState.get());
}

// With the task cleared, the next idle thinking draws a new one.
void AIControl::EndCurrentTask() {
    currentTask = TaskIndex::None;
    if (_parent != nullptr) _parent->ChangeState(_parent->idleState.get());
}

void AIControl::ForceStopTask() {
    currentTask = TaskIndex::None;
    StopCoroutine(pendingChange_);
    pendingChange_ = {};
    // The stopped routine never reaches its own reset of this flag. Left set, it would block idle,
    // walking and charging decisions for good.
    isChangingState = false;
}

void AIControl::CancelAndIdle() {
    // Dropped before idle is entered, otherwise the delayed change could still pull the opponent
    // out of it.
    ForceStopTask();
    normalMoveCount = 0;
    if (_parent != nullptr) _parent->ChangeState(_parent->idleState.get());
}

void AIControl::Alert(StateID id) {
    switch (id) {
        case StateID::AtkComboStateID: alertAtkCombo = true; break;
        case StateID::SuperMoveStateID: alertAtkStrong = true; break;
        case StateID::NormalMoveStateID: alertNormalMove = true; break;
        case StateID::CounterStateID: alertCounter = true; break;
        // Other states raise no alert. The ultimate move has its own entry, AlertUltimateMove.
        default: break;
    }
}

void AIControl::ResetAlertData() {
    alertNormalMove = false;
    alertUltimateMove = false;
    alertAtkCombo = false;
    alertAtkStrong = false;
    alertCounter = false;
}

float AIControl::GetOpDistance() const {
    // Without an opponent the distance is 0, the closest there is, so callers see it as no gap at
    // all.
    if (_parent == nullptr || _parent->opponent() == nullptr) return 0;
    return engine::Vector2::Distance(engine::Vec2(_parent->transform().position()),
                                     engine::Vec2(_parent->opponent()->transform().position()));
}

int AIControl::Range(int minInclusive, int maxExclusive) {
    if (randomSource_) return randomSource_(minInclusive, maxExclusive);
    return world().RandomStream(kRandomStream).Range(minInclusive, maxExclusive);
}

// 10000 is a multiple of 100, so the remainder stays uniform: each of 0 to 99 comes from 100 of
// the drawn values.
int AIControl::Draw100() { return Range(0, 10000) % 100; }

// A rate of 0 never passes and a rate of 100 always does, but a number is drawn either way.
bool AIControl::WillActive(int rate) { return Draw100() < rate; }

TaskIndex AIControl::ChooseMeleeTask() {
    // One draw is shared by the three outcomes. With rates 50 and 30, 0 to 49 attacks, 50 to 79
    // strikes strongly and 80 to 99 counters, so the counter takes what the other two leave.
    const int m = Draw100();
    if (m < aiParam.atk_combo_rate) return TaskIndex::WantToAtk;
    if (m < aiParam.atk_combo_rate + aiParam.atk_strong_rate) return TaskIndex::WantToStrongAtk;
    return TaskIndex::WantToCounter;
}

bool AIControl::Decided() const {
    return _parent == nullptr || (InGameManager::Exists() && InGameManager::I().result().has_value());
}

bool AIControl::FightRunning() const { return InGameManager::Exists() && InGameManager::I().isFighting; }

bool AIControl::CanEnter(BasicState* state) const { return _parent != nullptr && _parent->CanEnter(state); }

// Uses _parent unchecked, so callers must have tested it. The time is set before the change, so it
// is in place when the block state is entered.
void AIControl::Block(float seconds) {
    if (AIStateHooks* block = Hooks(_parent->blockState.get())) block->SetBlockTime(seconds);
    ForceExecuteState(_parent->blockState.get());
}

// ---------------------------------------------------------------- thinking
//
// Every decision returns as soon as it has changed the task or the state: the
// tests that follow were written for the state the opponent has just left.

void AIControl::IdleStateThinking() {
    if (_parent == nullptr || _parent->trainingMode || isChangingState) return;
    if (Decided() || !FightRunning()) return;
    BaseCharacter* player = _parent->opponent();
    if (player != nullptr && player->isDead()) {
        _parent->ChangeState(_parent->winState.get());
        return;
    }
    // Drawing a task and acting on it take separate calls: the new task is carried out the next
    // time idle thinks.
    if (currentTask == TaskIndex::None) {
        GetNewTask();
        return;
    }
    const float d = GetOpDistance();
    // A skill that cannot be entered yet turns into charging while the task stays, so the skill is
    // tried again from idle unless charging changes the task.
    auto skillOrCharge = [this](BasicState* skill) {
        ForceExecuteState(CanEnter(skill) ? skill : _parent->chargeEnergyState.get());
    };
    switch (currentTask) {
        case TaskIndex::WantToAtk:
            // Out of range the opponent walks at once and MoveStateThinking finishes the task. In
            // range it strikes after action_delay.
            if (d >= aiParam.melee_range) {
                ForceExecuteState(_parent->moveState.get());
            } else {
                ExecuteState(_parent->atkComboState[0].get(), aiParam.action_delay);
            }
            break;
        case TaskIndex::WantToStrongAtk:
            if (d >= aiParam.strong_atk_range) {
                ForceExecuteState(_parent->moveState.get());
            } else {
                ExecuteState(_parent->superMoveState.get(), aiParam.action_delay);
            }
            break;
        case TaskIndex::WantToCounter:
            if (d >= aiParam.melee_range) {
                ForceExecuteState(_parent->moveState.get());
            } else {
                ExecuteState(_parent->counterState.get(), aiParam.action_delay);
            }
            break;
        case TaskIndex::WantToUltimateMove: skillOrCharge(_parent->ultimateMoveState.get()); break;
        case TaskIndex::WantToNormalMove: skillOrCharge(_parent->normalMoveState.get()); break;
        case TaskIndex::WantToUltraMove: skillOrCharge(_parent->ultraMoveState.get()); break;
        case TaskIndex::WantToTransform:
        case TaskIndex::WantToChargeEnergy: ForceExecuteState(_parent->chargeEnergyState.get()); break;
        case TaskIndex::None: break;
    }
}

// Tests run from the most pressing need to the least, and the first to pass sets the task. None
// may pass; the task then stays None and the next idle thinking draws again.
void AIControl::GetNewTask() {
    const float ki = _parent->KI();
    const bool belowLastLevel = !_parent->isMaxPowerLevel();
    const BaseCharacter* player = _parent->opponent();
    if (ki >= _parent->maxKI && belowLastLevel) {
        // A player already at the top power level makes this certain, whatever the roll gives.
        if (WillActive(aiParam.transorm_rate) || (player != nullptr && player->isMaxPowerLevel())) {
            currentTask = TaskIndex::WantToTransform;
            return;
        }
    }
    const float d = GetOpDistance();
    if (d > aiParam.melee_range) {
        // Below kLowKi charging is certain. From there up to kChargeBelowKi it takes a roll, and
        // at or above that this test never picks it.
        if (ki < kLowKi || (ki < kChargeBelowKi && WillActive(aiParam.charge_rate))) {
            currentTask = TaskIndex::WantToChargeEnergy;
            return;
        }
        if (belowLastLevel && WillActive(aiParam.transorm_rate)) {
            currentTask = TaskIndex::WantToTransform;
            return;
        }
    }
    // Rolled at any distance: a melee task chosen from afar starts with a walk.
    if (WillActive(aiParam.melee_rate)) {
        currentTask = ChooseMeleeTask();
        return;
    }
    // The skills below are for a distant player only. Up close a failed melee roll leaves the task
    // at None.
    if (d <= aiParam.melee_range) return;
    // Each rate applies only after the earlier ones failed. With 50, 50 and 50 the chances are 50,
    // 25 and 12.5 percent, and 12.5 percent leaves no task.
    if (WillActive(aiParam.normal_skill_rate)) {
        currentTask = TaskIndex::WantToNormalMove;
    } else if (WillActive(aiParam.super_skill_rate)) {
        currentTask = TaskIndex::WantToUltimateMove;
    } else if (WillActive(aiParam.ultra_skill_rate)) {
        currentTask = TaskIndex::WantToUltraMove;
    }
}

// Alerts are tested in a fixed order, and a failed roll falls through to the next raised one. The
// flags are not cleared here, so a later call before ResetAlertData can roll for the same alert
// again. Callers must have checked _parent.
bool AIControl::ReactToAlerts() {
    if (alertNormalMove && WillActive(aiParam.defend_rate)) {
        Block(kBlockKiSkill);
        return true;
    }
    if (alertUltimateMove) {
        // CanEnter comes first, so no number is drawn for a dash that is impossible. If the dash
        // fails, blocking still gets its own roll.
        if (CanEnter(_parent->dashState.get()) && WillActive(aiParam.dash_counter_rate)) {
            ForceExecuteState(_parent->dashState.get());
            return true;
        }
        if (WillActive(aiParam.defend_rate)) {
            Block(kBlockUltimate);
            return true;
        }
    }
    const float d = GetOpDistance();
    // The three melee alerts matter only within this range. The two skill alerts above are
    // answered at any distance.
    const bool near = d < aiParam.defend_move_range;
    if (alertAtkCombo && near && WillActive(aiParam.counter_atk_rate)) {
        Block(kBlockCombo);
        return true;
    }
    if (alertAtkStrong && near && WillActive(aiParam.counter_strong_atk_rate)) {
        // Answers with an attack rather than a guard: idle is entered with the task set, and
        // IdleStateThinking carries it out.
        ForceChangeTask(TaskIndex::WantToAtk);
        return true;
    }
    if (alertCounter && near && WillActive(aiParam.counter_counter_rate)) {
        ForceChangeTask(TaskIndex::WantToStrongAtk);
        return true;
    }
    return false;
}

void AIControl::MoveStateThinking() {
    if (_parent == nullptr || isChangingState || Decided()) return;
    // A reaction may already have changed the state or the task, so the walk must not steer or
    // strike after it.
    if (ReactToAlerts()) return;
    AIStateHooks* walk = Hooks(_parent->moveState.get());
    auto setDirection = [walk](engine::Vec2 direction) {
        if (walk != nullptr) walk->SetMoveDirection(direction);
    };
    const float d = GetOpDistance();
    // Between the melee and strong-attack ranges the walk goes on toward the
    // player too: a walk entered there would otherwise keep a stale (or zero)
    // direction and stand still in its run.
    if (d >= aiParam.melee_range && !(d < aiParam.strong_atk_range && currentTask == TaskIndex::WantToStrongAtk)) {
        setDirection(_parent->GetOpDirection());
        return;
    }
    if (d >= aiParam.melee_range) {
        // Reached only by a strong attack task between the two ranges. With a melee range of 2 and
        // a strong range of 3, a distance of 2.5 strikes here, while other tasks walk on until
        // below 2.
        setDirection({});
        ForceExecuteState(_parent->superMoveState.get());
        return;
    }
    setDirection({});
    switch (currentTask) {
        case TaskIndex::WantToCounter: ForceExecuteState(_parent->counterState.get()); break;
        case TaskIndex::WantToAtk: ForceExecuteState(_parent->atkComboState[0].get()); break;
        default:
            // No other task is carried out from a walk at this distance, so it is dropped and idle
            // picks afresh.
            currentTask = TaskIndex::None;
            ForceExecuteState(_parent->idleState.get());
            break;
    }
}

void AIControl::ChargeEnergyStateThinking(bool isMaxKi) {
    if (_parent == nullptr || isChangingState || Decided() || !FightRunning()) return;
    if (isMaxKi) {
        // Charging has reached its goal. Ending the task lets idle choose how to spend the KI.
        EndCurrentTask();
        return;
    }
    if (ReactToAlerts()) return;
    // A distant player lets the charge go on. Nearer, each call rolls melee_rate to break off and
    // fight.
    if (GetOpDistance() >= aiParam.defend_move_range) return;
    if (WillActive(aiParam.melee_rate)) ForceChangeTask(ChooseMeleeTask());
}

void AIControl::AtkComboThinking(int step, bool isHitOP, bool isHitBlock) {
    if (_parent == nullptr || isChangingState || Decided()) return;
    // Steps count from 0, and steps 0 to 2 have a successor at step + 1. Step 3 is the last and is
    // handled after this block.
    if (step < 3) {
        BasicState* next = _parent->atkComboState[static_cast<std::size_t>(step + 1)].get();
        // A hit continues at once and without a roll. A blocked or missed step rolls first, and
        // when it does continue it waits a short pause.
        if (isHitOP) {
            ForceExecuteState(next);
        } else if (isHitBlock) {
            if (WillActive(aiParam.counter_block_rate)) {
                ForceChangeTask(TaskIndex::WantToStrongAtk);
            } else {
                ExecuteState(next, kNextStepAfterBlock);
            }
        } else if (WillActive(aiParam.stop_atk_rate)) {
            EndCurrentTask();
        } else {
            ExecuteState(next, kNextStepAfterMiss);
        }
        return;
    }
    if (isHitOP && CanEnter(_parent->dashState.get()) && WillActive(aiParam.dash_atk_combo_rate)) {
        ExecuteState(_parent->dashState.get(), kDashAfterCombo);
    } else {
        // Only the task is cleared and no state is requested, so the next idle thinking starts
        // from a fresh draw.
        currentTask = TaskIndex::None;
    }
}

void AIControl::BlockStateThinking() {
    if (_parent == nullptr || Decided()) return;
    if (alertAtkCombo) {
        // The opponent is already blocking, so only the time is set. Going through Block would
        // request the state again.
        if (AIStateHooks* block = Hooks(_parent->blockState.get())) block->SetBlockTime(kBlockOnBlockedCombo);
    }
    if (GetOpDistance() < aiParam.melee_range && WillActive(aiParam.block_counter_rate)) {
        ForceChangeTask(ChooseMeleeTask());
    }
}

void AIControl::DashAtkThinging() {
    if (_parent == nullptr || isChangingState || Decided()) return;
    // Cleared first, so that if neither skill is chosen the next idle thinking draws a new task
    // instead of resuming the one before the dash.
    currentTask = TaskIndex::None;
    if (CanEnter(_parent->ultimateMoveState.get()) && WillActive(aiParam.super_skill_rate)) {
        ForceChangeTask(TaskIndex::WantToUltimateMove);
        return;
    }
    if (CanEnter(_parent->ultraMoveState.get()) && WillActive(aiParam.ultra_skill_rate)) {
        ForceChangeTask(TaskIndex::WantToUltraMove);
        return;
    }
    if (CanEnter(_parent->dashState.get())) {
        if (AIStateHooks* dash = Hooks(_parent->dashState.get())) dash->Repeat();
    }
}

void AIControl::NormalMoveThinging() {
    if (_parent == nullptr || Decided()) return;
    // Counted before the test, so calls 1 and 2 may repeat the skill and call 3 cannot: two
    // repeats at most.
    normalMoveCount += 1;
    // The draw comes before the count test, so it is made even when the limit is passed. Swapping
    // them would shift every later draw from the same stream.
    if (CanEnter(_parent->normalMoveState.get()) && Draw100() < kRepeatKiSkillRate &&
        normalMoveCount <= kMaxKiSkillRepeats) {
        if (AIStateHooks* skill = Hooks(_parent->normalMoveState.get())) skill->Repeat();
        return;
    }
    // Reset here so that the next run of skills gets its full number of repeats.
    normalMoveCount = 0;
    EndCurrentTask();
}

void AIControl::StrongAtkThinging() {
    if (_parent == nullptr || Decided()) return;
    // The dash follows without touching the task, which DashAtkThinging clears later.
    if (CanEnter(_parent->dashState.get()) && WillActive(aiParam.dash_atk_strong_rate)) {
        ForceExecuteState(_parent->dashState.get());
    } else {
        EndCurrentTask();
    }
}

void AIControl::CounterThinging() {
    if (_parent == nullptr || Decided()) return;
    // Up close the attack follows without a roll. Farther away it takes a dash that can be entered
    // and a passed roll, otherwise the task ends.
    if (GetOpDistance() < aiParam.melee_range) {
        ForceChangeTask(TaskIndex::WantToAtk);
    } else if (CanEnter(_parent->dashState.get()) && WillActive(aiParam.dash_atk_counter_rate)) {
        ForceExecuteState(_parent->dashState.get());
    } else {
        EndCurrentTask();
    }
}

}  // namespace game
