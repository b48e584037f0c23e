#pragma once
// Charging KI while the charge button is held. Entered at full KI below the
// last form, it transforms the fighter instead; at full KI in the last form it
// only stands. From here block counters, attack becomes the strong attack and
// the ultimate moves can start.
#include "game/fighters/BasicState.h"

namespace game {

class PlayerControl;

class PlayerChargeEnergyState : public BasicState {
public:
    explicit PlayerChargeEnergyState(PlayerControl& parent)
        : BasicState(StateID::ChargeEnergyStateID), _parent(parent) {}

    static constexpr float kTransformKiCost = 50;

    bool isActiveCharge = false;
    float waitTime = 0;
    bool isMaxKi = false;

    void EnterState() override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    void ReachFullKi();
    PlayerControl& _parent;
};

}  // namespace game
