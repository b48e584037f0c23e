#pragma once
// The player's teleport attack: another teleport press while it runs starts
// it again in place.
#include "game/fighters/DashState.h"

namespace game {

class PlayerControl;

class PlayerDashState final : public DashState {
public:
    explicit PlayerDashState(PlayerControl& parent);

    void CheckNextState() override;

private:
    PlayerControl& _player;
};

}  // namespace game
