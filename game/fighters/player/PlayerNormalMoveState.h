#pragma once
// The player's KI skill: back to idle when it ends.
#include "game/fighters/NormalMoveState.h"

namespace game {

class PlayerControl;

class PlayerNormalMoveState final : public NormalMoveState {
public:
    explicit PlayerNormalMoveState(PlayerControl& parent);

    void CheckNextState() override;
};

}  // namespace game
