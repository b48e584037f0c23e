#pragma once
// The player's counter: back to idle after it, or to the guard when the
// block button is still held at the end of an untriggered stance.
#include "game/fighters/CounterState.h"

namespace game {

class PlayerControl;

class PlayerCounterState final : public CounterState {
public:
    explicit PlayerCounterState(PlayerControl& parent);

    void CheckNextState() override;

private:
    PlayerControl& _player;
};

}  // namespace game
