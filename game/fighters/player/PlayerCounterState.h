#pragma once
// The counter stance: a short guarded lunge; a blow that reaches the fighter
// while its window is open is answered (the hit road sends "again"), and the
// counter's projectiles and effects follow on their timetable.
#include <vector>

#include "engine/core/Math.h"
#include "engine/pool/PooledHandle.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class PlayerControl;

class PlayerCounterState : public BasicState {
public:
    explicit PlayerCounterState(PlayerControl& parent) : BasicState(StateID::CounterStateID), _parent(parent) {}

    CounterStateData stateData;
    bool counterActive = false;
    int spawnProjectileIndex = 0;
    int spawnFXIndex = 0;

    void LoadData() override;
    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    PlayerControl& _parent;
    float _runStateTime = 0;
    float _counterSpeed = 0;
    engine::Vec2 _counterDirection{};
};

}  // namespace game
