#pragma once
// The opponent reeling from a blow (both sides react alike).
#include "game/fighters/HitNormalState.h"

namespace game {

class NPCHitNormalState final : public HitNormalState {
public:
    using HitNormalState::HitNormalState;
};

}  // namespace game
