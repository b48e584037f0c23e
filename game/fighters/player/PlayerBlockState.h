#pragma once
// The player's guard lasts while the block button is held.
#include "game/fighters/BlockState.h"

namespace game {

class PlayerControl;

class PlayerBlockState final : public BlockState {
public:
    explicit PlayerBlockState(PlayerControl& parent);

    void CheckNextState() override;

private:
    PlayerControl& _player;
};

}  // namespace game
