#pragma once
// The opponent's decision maker. It holds one current task (an intention such
// as "attack" or "charge"), the alerts raised by the player's changes of state
// (they live until the end of the opponent's step), and is asked by the
// opponent's states whenever they may leave. Every decision is a percentage
// test against the fight's AI difficulty row, so the same rules give weak and
// strong opponents. Its draws come from the World's "ai" stream.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/ConfigAI.h"
#include "game/fighters/StateID.h"

namespace engine {
class Transform;
}

namespace game {

class BasicState;
class MapInfo;
class NpcControl;

enum class TaskIndex : int {
    None = 0,
    WantToAtk = 1,
    WantToStrongAtk = 2,
    WantToCounter = 3,
    WantToUltimateMove = 4,
    WantToTransform = 5,
    WantToChargeEnergy = 6,
    WantToNormalMove = 7,
    WantToUltraMove = 8,
};

[[nodiscard]] const char* TaskIndexName(TaskIndex task);

class AIControl : public engine::Component {
public:
    static constexpr const char* kRandomStream = "ai";
    // Guard times of the reactions, seconds.
    static constexpr float kBlockKiSkill = 1.5f;
    static constexpr float kBlockUltimate = 3.5f;
    static constexpr float kBlockCombo = 1.0f;
    static constexpr float kBlockOnBlockedCombo = 0.4f;
    // Pauses before the next combo step: after a blocked step, after a missed one.
    static constexpr float kNextStepAfterBlock = 0.05f;
    static constexpr float kNextStepAfterMiss = 0.1f;
    static constexpr float kDashAfterCombo = 0.2f;
    // Below this KI a far opponent always charges.
    static constexpr float kLowKi = 30;
    static constexpr float kChargeBelowKi = 100;
    // The KI skill repeats with this chance, at most this many more times.
    static constexpr int kRepeatKiSkillRate = 60;
    static constexpr int kMaxKiSkillRepeats = 2;

    NpcControl* _parent = nullptr;
    engine::Transform* _mTrans = nullptr;
    engine::Ref<MapInfo> _currentMap;
    ConfigAIRecord aiParam;
    TaskIndex currentTask = TaskIndex::None;
    bool isChangingState = false;
    bool alertNormalMove = false;
    bool alertUltimateMove = false;
    bool alertAtkCombo = false;
    bool alertAtkStrong = false;
    bool alertCounter = false;
    int normalMoveCount = 0;

    void InitData();

    // ---- primitives ----
    // A change of state after `delay` seconds of game time, cancelled by ForceStopTask.
    void ExecuteState(BasicState* state, float delay);
    void ForceExecuteState(BasicState* state);
    void ChangeTask(TaskIndex task) { currentTask = task; }
    // The task acts from idle.
    void ForceChangeTask(TaskIndex task);
    void CompleteTask() { currentTask = TaskIndex::None; }
    void EndCurrentTask();
    void ForceStopTask();

    void Alert(StateID id);
    void AlertUltimateMove() { alertUltimateMove = true; }
    void ResetAlertData();

    [[nodiscard]] float GetOpDistance() const;
    // A percentage test: a uniform integer in [0, 10000), modulo 100, below `rate`.
    [[nodiscard]] bool WillActive(int rate);
    [[nodiscard]] TaskIndex ChooseMeleeTask();
    // A uniform integer in [min, max) from the AI's source (the opponent's walk draws too).
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);
    // Tests script the draws; an empty function goes back to the World's stream.
    void SetRandomSource(std::function<int(int, int)> source) { randomSource_ = std::move(source); }

    // ---- the thinking, asked by the opponent's states ----
    void IdleStateThinking();
    void MoveStateThinking();
    void ChargeEnergyStateThinking(bool isMaxKi);
    void AtkComboThinking(int step, bool isHitOP, bool isHitBlock);
    void BlockStateThinking();
    void DashAtkThinging();
    void NormalMoveThinging();
    void StrongAtkThinging();
    void CounterThinging();

    // The battle: the fight is over or the opponent is being reset (a revive,
    // a win): the pending change is dropped and the opponent stands in idle.
    void CancelAndIdle();

private:
    engine::Routine DelayedChange(BasicState* state, float delay);
    [[nodiscard]] int Draw100();
    // Nothing is decided once the match has a result.
    [[nodiscard]] bool Decided() const;
    [[nodiscard]] bool FightRunning() const;
    [[nodiscard]] bool CanEnter(BasicState* state) const;
    void GetNewTask();
    // The reactions to the player's moves shared by walking and charging; true when one acted.
    bool ReactToAlerts();
    void Block(float seconds);
    engine::RoutineHandle pendingChange_;
    std::function<int(int, int)> randomSource_;
};

}  // namespace game
