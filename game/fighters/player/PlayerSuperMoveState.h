#pragma once
// The player's charged strong attack (attack pressed while charging): back to
// idle, later when its push landed.
#include "game/fighters/SuperMoveState.h"

namespace game {

class PlayerControl;

class PlayerSuperMoveState final : public SuperMoveState {
public:
    explicit PlayerSuperMoveState(PlayerControl& parent);

    void CheckNextState() override;
};

}  // namespace game
