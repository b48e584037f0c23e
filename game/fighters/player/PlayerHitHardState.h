#pragma once
// The player's fighter knocked flying (both sides react alike).
#include "game/fighters/HitHardState.h"

namespace game {

class PlayerHitHardState final : public HitHardState {
public:
    using HitHardState::HitHardState;
};

}  // namespace game
