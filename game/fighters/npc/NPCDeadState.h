#pragma once
// The opponent falls exactly as the player's fighter does.
#include "game/fighters/DeadState.h"

namespace game {

class NPCDeadState final : public DeadState {
public:
    using DeadState::DeadState;
};

}  // namespace game
