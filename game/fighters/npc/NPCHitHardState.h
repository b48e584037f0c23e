#pragma once
// The opponent knocked flying (both sides react alike).
#include "game/fighters/HitHardState.h"

namespace game {

class NPCHitHardState final : public HitHardState {
public:
    using HitHardState::HitHardState;
};

}  // namespace game
