#pragma once
// The opponent gathering KI (or transforming when it enters at full KI below
// its last form). KI rises whether or not the fight is running, so it charges
// during the pre-fight sequence too; the AI decides when to stop.
#include "game/fighters/BasicState.h"

namespace game {

class NpcControl;

class NPCChargeEnergyState : public BasicState {
public:
    explicit NPCChargeEnergyState(NpcControl& parent) : BasicState(StateID::ChargeEnergyStateID), _parent(parent) {}

    static constexpr float kTransformKiCost = 50;

    bool isActiveCharge = false;
    float waitTime = 0;
    bool isMaxKi = false;

    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    NpcControl& _parent;
};

}  // namespace game
