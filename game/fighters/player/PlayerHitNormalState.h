#pragma once
// The player's fighter reeling from a blow (both sides react alike).
#include "game/fighters/HitNormalState.h"

namespace game {

class PlayerHitNormalState final : public HitNormalState {
public:
    using HitNormalState::HitNormalState;
};

}  // namespace game
