#pragma once
// The player's ultra move (the ultra button, open from hero level 9).
#include "game/fighters/UltimateMoveStateBase.h"

namespace game {

class PlayerControl;

class PlayerUltraMoveState : public UltimateMoveStateBase {
public:
    explicit PlayerUltraMoveState(PlayerControl& parent);

    UltraMoveData stateData;

    void LoadData() override;

protected:
    [[nodiscard]] HitDataIndexName LosingHit() const override { return HitDataIndexName::ULTRA_MOVE; }
};

}  // namespace game
