#pragma once
// The opponent's KI skill: a blast from one hand, then the other. When it
// ends, the AI may fire again in place (at most three in a row).
#include "game/fighters/AIStateHooks.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class NpcControl;

class NPCNormalMoveState : public BasicState, public AIStateHooks {
public:
    explicit NPCNormalMoveState(NpcControl& parent) : BasicState(StateID::NormalMoveStateID), _parent(parent) {}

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
    void Repeat() override { ResetMove(); }
    // The other hand fires at once, without leaving the state.
    void ResetMove();

private:
    NpcControl& _parent;
    float _runStateTime = 0;
};

}  // namespace game
