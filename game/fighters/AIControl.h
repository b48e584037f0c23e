#pragma once
// The opponent's decision maker: one current task, the alerts raised by the
// player's changes of state (they live until the end of the frame), and the
// primitives the decisions act through. So far the opponent only reacts to the
// end of the fight from idle; its task choices come with the full AI.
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

class AIControl : public engine::Component {
public:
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

    // A change of state after `delay` seconds of game time, cancelled by ForceStopTask.
    void ExecuteState(BasicState* state, float delay);
    void ForceExecuteState(BasicState* state);
    void ChangeTask(TaskIndex task) { currentTask = task; }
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

    // Every frame while the opponent is idle.
    void IdleStateThinking();

private:
    engine::Routine DelayedChange(BasicState* state, float delay);
    [[nodiscard]] int Draw100();
    engine::RoutineHandle pendingChange_;
};

}  // namespace game
