#pragma once
// The counter stance, for both sides: a short guarded lunge; a blow that
// reaches the fighter while its window is open is answered (the hit road sends
// "again"), and the counter's projectiles and effects follow on their
// timetable. What follows is the side's own.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class BaseCharacter;

class CounterState : public BasicState {
public:
    CounterStateData stateData;
    bool counterActive = false;
    int spawnProjectileIndex = 0;
    int spawnFXIndex = 0;

    void LoadData() override;
    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void ExitState() override;

protected:
    explicit CounterState(BaseCharacter& parent) : BasicState(StateID::CounterStateID), _parent(parent) {}

    BaseCharacter& _parent;
    float _runStateTime = 0;

private:
    float _counterSpeed = 0;
    engine::Vec2 _counterDirection{};
};

}  // namespace game
