#pragma once
// The player's fighter beaten (both sides fall alike).
#include "game/fighters/DeadState.h"

namespace game {

class PlayerDeadState final : public DeadState {
public:
    using DeadState::DeadState;
};

}  // namespace game
