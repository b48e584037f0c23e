#pragma once
// The player's fighter won.
#include "game/fighters/WinState.h"

namespace game {

class PlayerWinState final : public WinState {
public:
    using WinState::WinState;

protected:
    // The player won, with this much health left (carried to the next survival opponent).
    void RecordResult() override;
};

}  // namespace game
