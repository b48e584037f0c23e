#pragma once
// A combo step of the player: pressing attack again after the step's chaining
// time goes on to the next step; after the last, block, charge or a skill.
#include "game/fighters/AtkComboState.h"

namespace game {

class PlayerControl;

class PlayerAtkComboState final : public AtkComboState {
public:
    PlayerAtkComboState(PlayerControl& parent, int comboIndex);

    void CheckNextState() override;

private:
    PlayerControl& _player;
};

}  // namespace game
