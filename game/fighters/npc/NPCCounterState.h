#pragma once
// The opponent's counter stance: a blow that can be countered while the
// window is open is answered; what follows is the AI's decision.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class NpcControl;

class NPCCounterState : public BasicState {
public:
    explicit NPCCounterState(NpcControl& parent) : BasicState(StateID::CounterStateID), _parent(parent) {}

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
    NpcControl& _parent;
    float _runStateTime = 0;
    float _counterSpeed = 0;
    engine::Vec2 _counterDirection{};
};

}  // namespace game
