#pragma once
// The opponent's ultra move, started by its AI unless the ultra lock holds.
#include "game/fighters/UltimateMoveStateBase.h"

namespace game {

class NpcControl;

class NPCUltraMoveState : public UltimateMoveStateBase {
public:
    explicit NPCUltraMoveState(NpcControl& parent);

    UltraMoveData stateData;

    void LoadData() override;

protected:
    [[nodiscard]] HitDataIndexName LosingHit() const override { return HitDataIndexName::ULTIMATE_MOVE_LOSE; }
};

}  // namespace game
