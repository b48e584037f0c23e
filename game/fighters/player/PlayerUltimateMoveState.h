#pragma once
// The player's ultimate move (the wavo button) on the shared finishing-move timeline.
#include "game/fighters/UltimateMoveStateBase.h"

namespace game {

class PlayerControl;

class PlayerUltimateMoveState : public UltimateMoveStateBase {
public:
    explicit PlayerUltimateMoveState(PlayerControl& parent);

    UltimateMoveData stateData;

    void LoadData() override;

protected:
    [[nodiscard]] HitDataIndexName LosingHit() const override { return HitDataIndexName::ULTIMATE_MOVE_LOSE; }
};

}  // namespace game
