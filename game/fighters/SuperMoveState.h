#pragma once
// The strong attack, for both sides: a pushing dash that stops when its push
// blow lands, then the heavy follow-up blow. What follows is the side's own.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class BaseCharacter;

class SuperMoveState : public BasicState {
public:
    SuperMoveData stateData;

    [[nodiscard]] bool landed() const { return _isHitOP; }

    void LoadData() override;
    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void ExitState() override;

protected:
    explicit SuperMoveState(BaseCharacter& parent) : BasicState(StateID::SuperMoveStateID), _parent(parent) {}

    BaseCharacter& _parent;
    float _runStateTime = 0;
    bool _isHitOP = false;

private:
    float _pushSpeed = 0;
    engine::Vec2 _atkDirection{};
};

}  // namespace game
