#pragma once
// Knocked flying by a hard blow: rebounds off the walls and the sky, lies on
// landing; open to the opponent's dash attack while in flight.
#include "game/fighters/player/PlayerHitNormalState.h"

namespace game {

class PlayerHitHardState : public PlayerHitNormalState {
public:
    explicit PlayerHitHardState(PlayerControl& parent);

    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void ExitState() override;

private:
    void Launch();
};

}  // namespace game
