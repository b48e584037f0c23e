#pragma once
// The opponent falls exactly as the player's fighter does.
#include "game/fighters/player/PlayerDeadState.h"

namespace game {

class NPCDeadState final : public PlayerDeadState {
public:
    using PlayerDeadState::PlayerDeadState;
};

}  // namespace game
