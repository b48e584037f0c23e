#pragma once
// The KI skill: a blast from one hand, then from the other on the next use.
// It costs KI on entry; the projectile flies on its own once started.
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class PlayerControl;

class PlayerNormalMoveState : public BasicState {
public:
    explicit PlayerNormalMoveState(PlayerControl& parent) : BasicState(StateID::NormalMoveStateID), _parent(parent) {}

    NormalMoveData stateData;
    bool isLeftHand = true;
    bool isSpawnParticle = false;
    bool isSpawnProjectile = false;

    void LoadData() override;
    [[nodiscard]] bool CanEnterState() override;
    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    PlayerControl& _parent;
    float _runStateTime = 0;
};

}  // namespace game
