#pragma once
// Standing: reads the controls, in priority order.
#include "game/fighters/IdleState.h"

namespace game {

class PlayerControl;

class PlayerIdleState final : public IdleState {
public:
    explicit PlayerIdleState(PlayerControl& parent);

    void CheckNextState() override;

private:
    PlayerControl& _player;
};

}  // namespace game
