#pragma once
// The opponent's victory: it tells the game the player lost and carries no
// health over.
#include "game/fighters/WinState.h"

namespace game {

class NPCWinState final : public WinState {
public:
    using WinState::WinState;

protected:
    void RecordResult() override;
};

}  // namespace game
