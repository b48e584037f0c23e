#pragma once
// What the opponent's AI asks of some of its fighter's states beyond entering
// them: the guard's time, the walk's direction and repeating a move in place.
// The opponent's states implement the operations they have; the rest do nothing.
#include "engine/core/Math.h"

namespace game {

class AIStateHooks {
public:
    virtual ~AIStateHooks() = default;
    // The guard: keeps the longer of `seconds` and what is left.
    virtual void SetBlockTime(float seconds) { (void)seconds; }
    // The walk: unit direction toward the player, or zero to stand.
    virtual void SetMoveDirection(engine::Vec2 direction) { (void)direction; }
    // The KI skill fires again, the teleport attack teleports again; the state is not left.
    virtual void Repeat() {}
};

}  // namespace game
