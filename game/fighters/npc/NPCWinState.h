#pragma once
// The opponent's victory: the same pose; it tells the game the player lost
// and carries no health over.
#include "game/fighters/player/PlayerWinState.h"

namespace game {

class NPCWinState final : public PlayerWinState {
public:
    using PlayerWinState::PlayerWinState;

protected:
    void RecordResult() override;
};

}  // namespace game
