#include "game/fighters/AIControl.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/battle/InGameManager.h"
#include "game/battle/MapInfo.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/fighters/NpcControl.h"

namespace game {

void AIControl::InitData() {
    _mTrans = &transform();
    _currentMap = engine::Ref<MapInfo>(MapInfo::Find());
    _parent = GetComponent<NpcControl>();
    currentTask = TaskIndex::None;
    const int level = GameManager::I().GetEnemyAILevel();
    if (const ConfigAIRecord* row = ConfigDataManager::AI(level)) {
        aiParam = *row;
    } else {
        engine::LogError("[AI] no AI record for level " + std::to_string(level) + "; the opponent never acts");
        aiParam = ConfigAIRecord{};
    }
    normalMoveCount = 0;
}

void AIControl::ExecuteState(BasicState* state, float delay) {
    StopCoroutine(pendingChange_);
    pendingChange_ = StartCoroutine(DelayedChange(state, delay));
}

engine::Routine AIControl::DelayedChange(BasicState* state, float delay) {
    isChangingState = true;
    co_await engine::WaitForSeconds{delay};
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

void AIControl::EndCurrentTask() {
    currentTask = TaskIndex::None;
    if (_parent != nullptr) _parent->ChangeState(_parent->idleState.get());
}

void AIControl::ForceStopTask() {
    currentTask = TaskIndex::None;
    StopCoroutine(pendingChange_);
    isChangingState = false;
}

void AIControl::Alert(StateID id) {
    switch (id) {
        case StateID::AtkComboStateID: alertAtkCombo = true; break;
        case StateID::SuperMoveStateID: alertAtkStrong = true; break;
        case StateID::NormalMoveStateID: alertNormalMove = true; break;
        case StateID::CounterStateID: alertCounter = true; break;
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
    if (_parent == nullptr || _parent->opponent() == nullptr) return 0;
    return engine::Vector2::Distance(engine::Vec2(_parent->transform().position()),
                            engine::Vec2(_parent->opponent()->transform().position()));
}

int AIControl::Draw100() { return world().RandomStream("ai").Range(0, 10000) % 100; }

bool AIControl::WillActive(int rate) { return Draw100() < rate; }

TaskIndex AIControl::ChooseMeleeTask() {
    const int m = Draw100();
    if (m < aiParam.atk_combo_rate) return TaskIndex::WantToAtk;
    if (m < aiParam.atk_combo_rate + aiParam.atk_strong_rate) return TaskIndex::WantToStrongAtk;
    return TaskIndex::WantToCounter;
}

void AIControl::IdleStateThinking() {
    if (_parent == nullptr || _parent->trainingMode || isChangingState) return;
    if (!InGameManager::I().isFighting) return;
    BaseCharacter* player = _parent->opponent();
    if (player != nullptr && player->isDead()) _parent->ChangeState(_parent->winState.get());
}

}  // namespace game
