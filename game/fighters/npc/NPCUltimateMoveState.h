#pragma once
// The opponent's ultimate move, started by its AI.
#include "game/fighters/UltimateMoveStateBase.h"

namespace game {

class NpcControl;

class NPCUltimateMoveState : public UltimateMoveStateBase {
public:
    explicit NPCUltimateMoveState(NpcControl& parent);

    UltimateMoveData stateData;

    void LoadData() override;

protected:
    [[nodiscard]] HitDataIndexName LosingHit() const override { return HitDataIndexName::ULTIMATE_MOVE_LOSE; }
};

}  // namespace game
