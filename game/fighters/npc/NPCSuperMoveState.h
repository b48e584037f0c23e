#pragma once
// The opponent's strong attack: a pushing dash, then the blow when it lands.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class NpcControl;

class NPCSuperMoveState : public BasicState {
public:
    explicit NPCSuperMoveState(NpcControl& parent) : BasicState(StateID::SuperMoveStateID), _parent(parent) {}

    SuperMoveData stateData;

    [[nodiscard]] bool landed() const { return _isHitOP; }

    void LoadData() override;
    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    NpcControl& _parent;
    float _runStateTime = 0;
    float _pushSpeed = 0;
    engine::Vec2 _atkDirection{};
    bool _isHitOP = false;
};

}  // namespace game
