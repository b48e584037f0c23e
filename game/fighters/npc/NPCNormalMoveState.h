#pragma once
// The opponent's KI skill. When it ends, the AI may fire again in place (at
// most three in a row).
#include "game/fighters/AIStateHooks.h"
#include "game/fighters/NormalMoveState.h"

namespace game {

class NpcControl;

class NPCNormalMoveState final : public NormalMoveState, public AIStateHooks {
public:
    explicit NPCNormalMoveState(NpcControl& parent);

    void CheckNextState() override;
    void Repeat() override { ResetMove(); }
    // The other hand fires at once, without leaving the state.
    void ResetMove();

private:
    NpcControl& _npc;
};

}  // namespace game
