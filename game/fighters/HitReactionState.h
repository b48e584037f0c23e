#pragma once
// Base of the hit-normal and hit-hard states: the hit road hands them the
// record of the blow before it changes into them (or restarts them).
#include "game/fighters/BasicState.h"
#include "game/fighters/HitData.h"

namespace game {

class HitReactionState : public BasicState {
public:
    using BasicState::BasicState;
    HitData hitData;
};

}  // namespace game
