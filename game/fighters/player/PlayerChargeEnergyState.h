#pragma once
// The player's charge, while the charge button is held: KI rises only while
// the fight runs (or in the tutorial) and full KI is told by a note. From here
// block counters, attack becomes the strong attack and the ultimate moves can
// start.
#include "game/fighters/ChargeEnergyState.h"

namespace game {

class PlayerControl;

class PlayerChargeEnergyState final : public ChargeEnergyState {
public:
    explicit PlayerChargeEnergyState(PlayerControl& parent);

    void CheckNextState() override;

protected:
    void OnShortOfKi() override;
    // The rank colour of the chosen hero.
    [[nodiscard]] engine::Color TransformColour() const override;
    [[nodiscard]] bool Gathering() const override;
    void OnFullKi() override;

private:
    PlayerControl& _player;
};

}  // namespace game
