#pragma once
// The charged strong attack (attack pressed while charging): a dash that
// stops when its push blow lands, then the heavy follow-up blow.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class PlayerControl;

class PlayerSuperMoveState : public BasicState {
public:
    explicit PlayerSuperMoveState(PlayerControl& parent) : BasicState(StateID::SuperMoveStateID), _parent(parent) {}

    SuperMoveData stateData;

    [[nodiscard]] bool landed() const { return _isHitOP; }

    void LoadData() override;
    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    PlayerControl& _parent;
    float _runStateTime = 0;
    float _pushSpeed = 0;
    engine::Vec2 _atkDirection{};
    bool _isHitOP = false;
};

}  // namespace game
