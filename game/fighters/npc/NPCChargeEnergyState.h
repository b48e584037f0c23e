#pragma once
// The opponent's charge. KI rises whether or not the fight is running, so it
// charges during the pre-fight sequence too; the AI decides when to stop.
#include "game/fighters/ChargeEnergyState.h"

namespace game {

class NpcControl;

class NPCChargeEnergyState final : public ChargeEnergyState {
public:
    explicit NPCChargeEnergyState(NpcControl& parent);

    void CheckNextState() override;

protected:
    // The opponent's transformation glows in its new form's KI colour.
    [[nodiscard]] engine::Color TransformColour() const override;

private:
    NpcControl& _npc;
};

}  // namespace game
